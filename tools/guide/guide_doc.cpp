/*
 * Turns finished care plans into one Markdown page: a fixed introduction, then a section for each
 * plan. guideDocument drives it. For each form other than 0 it replays the plan's lives day by day
 * through stepsOf, which recovers when the form changed and with what statistics. The same lives
 * then go to dayTable for the presses, to route for the forms passed through and to reasons for
 * the explanation. Nothing is kept between calls; the helpers append to one shared output stream,
 * so the order of the calls is the order of the page.
 */
#include "tools/guide/guide_doc.h"

#include <cstdio>
#include <sstream>

#include "tools/guide/arrow_conditions.h"
#include "tools/guide/planner.h"

namespace guide {

namespace {

// The button words, as the buttons and their hints say them.
const char* pressName(char p) {
  // T, S, C and P have their own words and any other letter reads as the drink. statOf, bitOf and
  // valueOf switch on the same letters, so a new press needs a case in each of them.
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
  // The strength, charm and intellect groups here match the ones in ownPress, so a form moved in
  // one must be moved in the other. A number outside 0 to 23 gives an empty text.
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
    // j runs to the end of the equal letters that start at i, so each run becomes one entry.
    // "TTTPP" gives "とれーにんぐ ×3 → ほめる ×2", and a single press gets no count.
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
  // days[0] is day 1, hence the a + 1 in the row. The table stops at lastAge or at the end of the
  // plan, whichever comes first.
  for (int a = 0; a < lastAge && a < int(days.size()); ++a) {
    const DayPlan& d = days[size_t(a)];
    std::string what = d.presses.empty() ? "なにも押さない" : pressesText(d.presses);
    if (d.wake)
      what +=
          (d.presses.empty() ? "。" : "。") + std::string("夜、ねむっているときに ほめる を1回押して起こす");
    out << "| " << a + 1 << "日目 | " << what << " |\n";
  }
}

// A growth on the way: the day it happens, the forms and the statistics
// at that growth check.
struct Step {
  // stepsOf and statsOf fill this by position, so the order of the fields matters: age, old form,
  // new form, then strength, intellect, charm and affection.
  int age = 0, from = 0, to = 0, s = 0, i = 0, c = 0, a = 0;
};

// The creature is taken by value, so the replay leaves the caller's copy at its starting state.
// guideDocument relies on that when it reads the successor's opening statistics after replaying
// it.
std::vector<Step> stepsOf(Creature c, const std::vector<DayPlan>& days, int lastAge, bool heavy) {
  std::vector<Step> steps;
  for (int a = 0; a < lastAge && a < int(days.size()); ++a) {
    // A growth is noticed only as a difference in form across a whole played day, so a day that
    // leaves the form as it was adds no step.
    int before = c.form;
    playDay(c, days[size_t(a)], heavy);
    if (c.form != before)
      steps.push_back({int(c.age), before, int(c.form), int(c.strength), int(c.intellect), int(c.charm),
                       int(c.affection)});
  }
  return steps;
}

// The forms on the way, as the rules give them on the growth days:
// "2日目 はちまきぽこ → 4日目 げんこつぽこ".
std::string route(const std::vector<Step>& steps, const std::array<std::string, FORM_COUNT + 1>& names) {
  std::string out;
  for (const Step& s : steps) {
    if (!out.empty()) out += " → ";
    out += std::to_string(s.age) + "日目 " + names[size_t(s.to)];
  }
  return out;
}

// The statistic a press raises, and the line whose own press it is.
const char* statOf(char p) {
  switch (p) {
    case 'T':
      return "ちから";
    case 'S':
      return "あたま";
    case 'C':
      return "みりょく";
    default:
      return "しんあい";
  }
}
unsigned bitOf(char p) {
  // The bit is tested against the names mask of an arrow's condition, to tell whether that
  // condition asks for the statistic this press raises.
  switch (p) {
    case 'T':
      return NAMES_STRENGTH;
    case 'S':
      return NAMES_INTELLECT;
    case 'C':
      return NAMES_CHARM;
    default:
      return NAMES_AFFECTION;
  }
}
char ownPress(int form) {
  // Forms 0, 1 and 2 and the ones between lines (7, 9, 12 and 14) give 0, which equals no press
  // letter, so reasons explains each training, study, charm or praise press in their plans.
  switch (form) {
    case 3:
    case 6:
    case 11:
    case 16:
    case 17:
    case 21:
      return 'T';
    case 4:
    case 8:
    case 13:
    case 18:
    case 22:
      return 'C';
    case 5:
    case 10:
    case 15:
    case 19:
    case 20:
    case 23:
      return 'S';
    default:
      return 0;
  }
}

// The number of the chart's arrow from one form to another, and its condition.
std::string conditionOf(int from, int to, const std::vector<std::string>& conditions) {
  // Growth into forms 1 and 2 has its text fixed here and gets no chart number. The limits 30 and
  // 80 are written out as words, so they must be changed by hand if the rules change.
  if (to == 1) return "しんあいが30より少ない";
  if (to == 2) return "のめーのたまりが80以上（のみすぎ）";
  std::string text = arrowCondition(from, to).text;
  // The number is found by comparing the whole text, so the chart's list must hold exactly the
  // wording arrowCondition gives. The third entry is cited as 3, and a text that is not in the
  // list is returned without a number.
  for (size_t n = 0; n < conditions.size(); ++n)
    if (conditions[n] == text) return "チャートの " + std::to_string(n + 1) + "：" + text;
  return text;
}

int valueOf(const Step& s, char press) {
  switch (press) {
    case 'T':
      return s.s;
    case 'S':
      return s.i;
    case 'C':
      return s.c;
    default:
      return s.a;
  }
}

std::string two(int f) {
  char buf[8];
  // Form 7 becomes "07", the same two-digit form guide_main uses when it names the portrait files.
  std::snprintf(buf, sizeof buf, "%02d", f);
  return buf;
}

Creature fresh() {
  Creature c;
  c.startLife();
  return c;
}

Step statsOf(const Creature& c) {
  // Not a growth: age is 0 and both forms are the current one. It only carries the statistics, so
  // that valueOf can compare a start with a later growth.
  return {0, int(c.form), int(c.form), int(c.strength), int(c.intellect), int(c.charm), int(c.affection)};
}

// Why the plan presses what it presses: the condition of each growth on the
// way, then each press a player would not guess from the form's line, with
// the growths whose conditions ask for what it raises. starts[l] holds life
// l's statistics at its start (as a Step), so that a growth counts for a
// press only when the plan had raised that statistic by then.
void reasons(std::ostringstream& out, const Plan& p, const std::vector<std::vector<Step>>& lives,
             const std::vector<Step>& starts, const std::array<std::string, FORM_COUNT + 1>& names,
             const std::vector<std::string>& conditions) {
  out << "\nこのプランのわけ:\n\n";
  auto when = [&](size_t life, const Step& s) {
    // The generation is named only when the plan has two lives, as in "2代目 4日目"; otherwise the day
    // stands alone.
    return (lives.size() > 1 ? std::to_string(life + 1) + "代目 " : "") + std::to_string(s.age) + "日目";
  };
  for (size_t l = 0; l < lives.size(); ++l)
    for (const Step& s : lives[l])
      out << "- " << when(l, s) << "の終わりに " << names[size_t(s.from)] << " → " << names[size_t(s.to)]
          << "（" << conditionOf(s.from, s.to, conditions) << "）\n";
  bool wakes = false;
  std::string pressed;
  for (const auto& life : p.lives)
    for (const DayPlan& d : life) {
      wakes = wakes || d.wake;
      // Keeps each letter once, however often and in whichever life it is pressed.
      for (char k : d.presses)
        if (pressed.find(k) == std::string::npos) pressed += k;
    }
  // A fixed order keeps the lines alike from form to form. The drink is not in this list; form 2
  // gets its own line about it at the end.
  for (char k : std::string("TSCP")) {
    if (pressed.find(k) == std::string::npos || k == ownPress(p.form)) continue;
    bool opensGrowth = false;
    std::string days;
    for (size_t l = 0; l < lives.size(); ++l)
      for (const Step& s : lives[l]) {
        // Growths into forms 1 and 2 are no reason for a press, and neither is a statistic that is
        // no higher than at the start of its life. A successor that starts with affection 90 and
        // grows at 88 does not count that growth for praise.
        if (s.to == 1 || s.to == 2 || valueOf(s, k) <= valueOf(starts[l], k)) continue;
        // The first growth towards the intellect line, opened by this press.
        if (s.from == 0 && s.to == 5 && (k == 'T' || k == 'C') && valueOf(s, k) >= 40) {
          // The first form's rule does not look at intellect, so here strength or charm at 40 is
          // what lets growth begin. With charm 42 on the step from 0 to 5, the charm press gets
          // this explanation, and the step is left out of the list of days below.
          opensGrowth = true;
          continue;
        }
        // The days are gathered into one list, such as "4日目・8日目", for a single sentence.
        if (arrowCondition(s.from, s.to).names & bitOf(k)) days += (days.empty() ? "" : "・") + when(l, s);
      }
    out << "- " << pressName(k) << " は " << statOf(k) << " を上げます。";
    if (opensGrowth)
      out << "あたま だけでは さいしょの せいちょうが はじまらないので（" << names[0]
          << " からの きまりは ちから と みりょく しか見ません）、" << statOf(k)
          << " を 40 にして はじめます。そのとき あたま が いちばん高ければ（みりょく と同じでも）"
          << names[5] << " になります。";
    // When the press also opened the first growth, "そのあと" joins the two sentences in order of
    // time.
    if (!days.empty())
      out << (opensGrowth ? "そのあと " : "") << days << "の きまりが " << statOf(k)
          << " を もとめるからです。";
    // In a plan with two lives, praise is explained by the affection the first life must end with.
    // This comes before the fallback, so praise there is never described as a use of spare
    // stamina.
    if (k == 'P' && p.predecessor >= 0)
      out << "1代目は しんあい 90 以上で 20日目を むかえないと 2代目が ボーナスを もらえません。";
    else if (days.empty() && !opensGrowth)
      out << "きまりには 出てきませんが、たいりょく の あまった日に 上げています。";
    out << "\n";
  }
  // Printed once, however many nights the plan wakes the creature.
  if (wakes)
    out << "- 夜 ねむっているときに押すと、世話はされず 起きるだけで しんあい が 15 へります。しんあい が 30 "
           "より少ないまま せいちょうの日を おえると "
        << names[1] << " になります。\n";
  if (p.form == 2)
    out << "- のめー を つづけて のむと のめーのたまり が 80 以上になり、せいちょうの日に " << names[2]
        << " になります。\n";
}

}  // namespace

std::string guideDocument(const std::array<std::string, FORM_COUNT + 1>& names,
                          const std::vector<Plan>& plans, const std::vector<std::string>& conditions) {
  std::ostringstream out;
  // The numbers in this introduction (40, 90, 15, the growth days) are plain text and not read
  // from the rules, so a change of rules has to be carried over here by hand.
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
         "start. The first growth needs strength or charm at 40 or more, because the first form's rule looks "
         "at those two alone: study alone never starts it, so the plans for the intellect line press charm "
         "first. Each plan gives the reasons for its presses, citing the numbered conditions of the "
         "chart's arrows, which the chart's legend lists.\n\n"
      << "## このガイドの使いかた\n\n"
      << "- 毎日、" << names[0]
      << "が目をさまして ボタンが押せるようになったら、表のボタンを左から順に押します。"
         "ひとつ押したら、その動きが終わって ボタンがまた押せるようになるのを待ってから 次を押します。\n"
      << "- 表にない日や「なにも押さない」日は、ボタンを押しません。夜、ねむっているあいだも押しません"
         "（「夜…起こす」とある日だけ、ねむっているときに1回押します）。\n"
      << "- 夜、ねむっているときに ボタンを押すと、世話はされず " << names[0]
      << " が起きるだけです（「んー もうあさ？」など、しんあい で返事が かわります）。そのとき しんあい が "
         "15 "
         "へり、その夜は もう ねむりません。\n"
      << "- たいりょくが少なくなりすぎないように、のめー を はさんであります。のめー は おなか と たいりょく "
         "も回復し、のみすぎていなければ しんあい も 2 上がります。\n"
      << "- すがたは 2・4・6…18日目の終わりに、そのときの ちから・あたま・みりょく・しんあい で決まります。"
         "チャートの矢印の番号が そのきまりです。\n"
      << "- さいしょの せいちょう（" << names[0]
      << " から）は、ちから か みりょく が 40 に とどいたときだけ はじまります。このきまりは あたま "
         "を見ないので、"
         "おべんきょう だけでは 育ちません。あたまの系統のプランが ゆうわくする も押すのは このためです（"
         "いちばん高いもので すがたが決まり、同じ値なら ちから、あたま、みりょく の順に勝ちます）。\n"
      << "- 21・22・23 は ひとつの一生では育ちきりません。しんあい 90 以上で20日目をむかえた前の" << names[0]
      << "（1代目）のあとに生まれる 2代目 が、しんあい 90 と ボーナスをもらって はじめから育てます。\n\n"
      << "## せいちょうチャート\n\n![せいちょうチャート](growth-guide/chart.png)\n\n"
      << "## 24のすがた\n\n";
  // Sections come out in the order of the list, while p.form picks the name, the picture and the
  // line.
  for (const Plan& p : plans) {
    out << "### " << p.form << ". " << names[size_t(p.form)] << "\n\n"
        << "<img src=\"growth-guide/portrait-" << two(p.form) << ".png\" width=\"96\" height=\"96\" alt=\""
        << names[size_t(p.form)] << "\">\n\n"
        << "- 系統: " << lineOf(p.form) << "\n";
    // The first form needs no growing, so its section ends here: its lives are not read, and the
    // tables and the closing line are skipped.
    if (p.form == 0) {
      out << "- そだてかた: はじめから このすがたです。\n\n";
      continue;
    }
    // A predecessor of 0 or more marks a plan of two lives, and lives[0] and lives[1] must both be
    // there.
    if (p.predecessor >= 0) {
      // Builds the successor's opening state with the creature's own code, so the statistics
      // printed below follow the rules. announcedForm is set before nextGeneration, so the change
      // of generation happens with the predecessor's form in place.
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
      // The first life is replayed over all LIFE_DAYS because it has to reach its end, the second
      // only up to the day the goal form appears.
      std::vector<std::vector<Step>> lives = {stepsOf(fresh(), p.lives[0], LIFE_DAYS, false),
                                              stepsOf(next, p.lives[1], p.goalAge, false)};
      dayTable(out, p.lives[0], LIFE_DAYS);
      out << "\nすがたのうつりかわり: " << route(lives[0], names) << "\n";
      out << "\n**2代目**\n\n";
      dayTable(out, p.lives[1], p.goalAge);
      out << "\nすがたのうつりかわり: " << route(lives[1], names) << "\n";
      reasons(out, p, lives, {statsOf(fresh()), statsOf(next)}, names, conditions);
    } else {
      out << "- そだてかた: ひとつの一生で育ちます。\n\n";
      // The heavy flag is set for form 2 alone, the form reached by drinking too much; the other
      // plans are replayed without it.
      std::vector<std::vector<Step>> lives = {stepsOf(fresh(), p.lives[0], p.goalAge, p.form == 2)};
      dayTable(out, p.lives[0], p.goalAge);
      out << "\nすがたのうつりかわり: " << route(lives[0], names) << "\n";
      reasons(out, p, lives, {statsOf(fresh())}, names, conditions);
    }
    // These closing statistics come from the plan itself, not from the replay above.
    out << "\n"
        << p.goalAge << "日目の終わりに " << names[size_t(p.form)] << " になります（ちから " << p.strength
        << "・あたま " << p.intellect << "・みりょく " << p.charm << "・しんあい " << p.affection
        << "）。\n\n";
  }
  return out.str();
}

}  // namespace guide
