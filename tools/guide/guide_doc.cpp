/*
 * Builds the growth guide as one Markdown text from the form names and the finished plans. A fixed
 * introduction comes first, then a section for each plan with its button tables and the forms
 * passed on the way. Those forms are not stored in a plan: route finds them again by replaying the
 * days, so the starting creature and the drinking mode must match the ones the plan was made with.
 * The text goes back to the caller, which also has to write the pictures under the names linked
 * here.
 */
#include "tools/guide/guide_doc.h"

#include <cstdio>
#include <sstream>

#include "tools/guide/planner.h"

namespace guide {

namespace {

// The button words, as the buttons and their hints say them.
const char* pressName(char p) {
  // D has no case of its own and takes the default.
  switch (p) {
    case 'T':
      return "とれーにんぐ";
    case 'S':
      return "おべんきょう";
    case 'C':
      return "ゆうわくする";
    case 'P':
      return "ほめる";
    default:
      return "のめー";
  }
}

// Which growth line a form belongs to, as the chart's arrows group them.
const char* lineOf(int form) {
  // A hand-kept table covering forms 0 to 23, not derived from the graph, so a change to the
  // growth rules has to be carried over here.
  switch (form) {
    case 0:
      return "はじまりのすがた";
    case 1:
      return "ほうっておかれたすがた（しんあい不足）";
    case 2:
      return "のみすぎたすがた";
    case 3:
    case 6:
    case 11:
    case 16:
    case 17:
      return "ちからの系統";
    case 21:
      return "ちからの系統の最後のすがた";
    case 4:
    case 8:
    case 13:
    case 18:
      return "みりょくの系統";
    case 22:
      return "みりょくの系統の最後のすがた";
    case 5:
    case 10:
    case 15:
    case 19:
    case 20:
      return "あたまの系統";
    case 23:
      return "あたまの系統の最後のすがた";
    case 7:
      return "ちからとみりょくのあいだ";
    case 12:
      return "ちからとみりょくとあたまのあいだ";
    case 9:
    case 14:
      return "みりょくとあたまのあいだ";
    default:
      return "";
  }
}

// "とれーにんぐ ×3 → のめー → ほめる ×2"
std::string pressesText(const std::string& presses) {
  std::string out;
  for (size_t i = 0; i < presses.size();) {
    // Finds the end of a run of equal letters, so that each run becomes one item and the count is
    // added only from two presses up.
    size_t j = i;
    while (j < presses.size() && presses[j] == presses[i]) ++j;
    if (!out.empty()) out += " → ";
    out += pressName(presses[i]);
    if (j - i > 1) out += " ×" + std::to_string(j - i);
    i = j;
  }
  return out;
}

void dayTable(std::ostringstream& out, const std::vector<DayPlan>& days, int lastAge) {
  out << "| 日 | 押すボタン（左から順に） |\n|---|---|\n";
  // lastAge is exclusive and the index is an age, shown one higher: a goal age of 4 prints days 1
  // to 4. The days after it are only padding in the plan.
  for (int a = 0; a < lastAge && a < int(days.size()); ++a) {
    const DayPlan& d = days[size_t(a)];
    std::string what = d.presses.empty() ? "なにも押さない" : pressesText(d.presses);
    // Added after the day's presses because the waking press comes in the night that follows them.
    if (d.wake)
      what +=
          (d.presses.empty() ? "。" : "。") + std::string("夜、ねむっているときに ほめる を1回押して起こす");
    out << "| " << a + 1 << "日目 | " << what << " |\n";
  }
}

// The forms on the way, as the rules give them on the growth days:
// "2日目 はちまきぽこ → 4日目 げんこつぽこ".
std::string route(Creature c, const std::vector<DayPlan>& days, int lastAge, bool heavy,
                  const std::array<std::string, FORM_COUNT + 1>& names) {
  std::string out;
  for (int a = 0; a < lastAge && a < int(days.size()); ++a) {
    int before = c.form;
    // Works on the copy of the creature passed in. The heavy flag lifts playDay's lower drink
    // limits; without it a plan of free drinking would break off in the middle of a day and the
    // rest of the route would be wrong.
    playDay(c, days[size_t(a)], heavy);
    if (c.form == before) continue;
    if (!out.empty()) out += " → ";
    // The age is read after the day has been played, so it is the day at whose end the form
    // changed.
    out += std::to_string(int(c.age)) + "日目 " + names[c.form];
  }
  return out;
}

std::string two(int f) {
  char buf[8];
  // Must give the same two digits as the portrait file names that the main program writes, such as
  // "03" for form 3.
  std::snprintf(buf, sizeof buf, "%02d", f);
  return buf;
}

// The same start as the planner's own new creature, without which a replay would drift from the
// plan.
Creature fresh() {
  Creature c;
  c.startLife();
  return c;
}

}  // namespace

std::string guideDocument(const std::array<std::string, FORM_COUNT + 1>& names,
                          const std::vector<Plan>& plans) {
  std::ostringstream out;
  // The rules appear here as fixed prose: growth checks on even days up to 18, affection 90 for a
  // loved predecessor, two lives for forms 21 to 23. Only names[0] is filled in, so a change to
  // those rules needs an edit here too.
  out << "# " << names[0] << " そだてかたガイド\n\n"
      << "*This file and its pictures are made by the build (`kerulino-guide`) from the game's own growth "
         "rules "
         "and pictures; a test fails when this copy differs from what the build makes, and another plays "
         "every "
         "plan through the whole program.*\n\n"
      << "**In English.** A growth guide to the 24 forms. For each form: its portrait, its name, its growth "
         "line "
         "and a day-by-day plan of button presses that reaches it, found with the creature's own rules and "
         "checked "
         "by playing it through the game. Every day, once the creature is awake and the buttons are lit, "
         "press the "
         "listed buttons from left to right, each after the last one's motion has ended; press nothing else, "
         "and "
         "never at night unless the plan says so. The plans never let stamina fall low enough to exhaust the "
         "creature and drink only while the drink level is low. Growth is decided at the end of days 2, 4, "
         "..., 18. "
         "Forms 21, 22 and 23 need more training than one life allows: they need a loved predecessor (one "
         "that "
         "ends its 20 days with affection 90 or more), whose successor starts with affection 90 and a head "
         "start.\n\n"
      << "## このガイドの使いかた\n\n"
      << "- 毎日、" << names[0]
      << "が目をさまして ボタンが押せるようになったら、表のボタンを左から順に押します。"
         "ひとつ押したら、その動きが終わって ボタンがまた押せるようになるのを待ってから 次を押します。\n"
      << "- 表にない日や「なにも押さない」日は、ボタンを押しません。夜、ねむっているあいだも押しません"
         "（「夜…起こす」とある日だけ、ねむっているときに1回押します）。\n"
      << "- たいりょくが少なくなりすぎないように、のめー を はさんであります。のめー は おなか と たいりょく "
         "も回復します。\n"
      << "- すがたは 2・4・6…18日目の終わりに、そのときの ちから・あたま・みりょく・しんあい で決まります。\n"
      << "- 21・22・23 は ひとつの一生では育ちきりません。しんあい 90 以上で20日目をむかえた前の" << names[0]
      << "（1代目）のあとに生まれる 2代目 が、しんあい 90 と ボーナスをもらって はじめから育てます。\n\n"
      << "## せいちょうチャート\n\n![せいちょうチャート](growth-guide/chart.png)\n\n"
      << "## 24のすがた\n\n";
  for (const Plan& p : plans) {
    out << "### " << p.form << ". " << names[size_t(p.form)] << "\n\n"
        << "<img src=\"growth-guide/portrait-" << two(p.form) << ".png\" width=\"96\" height=\"96\" alt=\""
        << names[size_t(p.form)] << "\">\n\n"
        << "- 系統: " << lineOf(p.form) << "\n";
    // Form 0 is the starting form, so its plan has no presses to show and the section ends here.
    if (p.form == 0) {
      out << "- そだてかた: はじめから このすがたです。\n\n";
      continue;
    }
    if (p.predecessor >= 0) {
      // Rebuilds the start of the second life to print its statistics and replay from it. The
      // planner passes the whole replayed first life to nextGeneration, while this passes a fresh
      // creature with only announcedForm set, so both agree as long as nextGeneration reads
      // nothing else of the old one.
      Creature next;
      next.startLife();
      next.announcedForm = uint8_t(p.predecessor);
      next.nextGeneration();
      out << "- そだてかた: ふたつの一生がいります。1代目を " << p.predecessor << ". "
          << names[size_t(p.predecessor)]
          << " に育て、そのあと しんあい 90 以上で 20日目をむかえます。2代目は しんあい "
          << int(next.affection) << "、ちから " << int(next.strength) << "・あたま " << int(next.intellect)
          << "・みりょく " << int(next.charm) << " から はじまります。\n\n"
          << "**1代目**\n\n";
      // The first life is shown to its last day, not to a goal age, because the predecessor must
      // still be loved when it ends.
      dayTable(out, p.lives[0], LIFE_DAYS);
      out << "\nすがたのうつりかわり: " << route(fresh(), p.lives[0], LIFE_DAYS, false, names) << "\n";
      out << "\n**2代目**\n\n";
      dayTable(out, p.lives[1], p.goalAge);
      out << "\nすがたのうつりかわり: " << route(next, p.lives[1], p.goalAge, false, names) << "\n";
    } else {
      out << "- そだてかた: ひとつの一生で育ちます。\n\n";
      dayTable(out, p.lives[0], p.goalAge);
      // Form 2 is the one that the planner searches with free drinking, so its replay needs the
      // same setting.
      out << "\nすがたのうつりかわり: " << route(fresh(), p.lives[0], p.goalAge, p.form == 2, names) << "\n";
    }
    out << "\n"
        << p.goalAge << "日目の終わりに " << names[size_t(p.form)] << " になります（ちから " << p.strength
        << "・あたま " << p.intellect << "・みりょく " << p.charm << "・しんあい " << p.affection
        << "）。\n\n";
  }
  return out.str();
}

}  // namespace guide
