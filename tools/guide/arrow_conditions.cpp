#include "tools/guide/arrow_conditions.h"

#include <vector>

#include "creature/growth_rules.h"

namespace guide {

namespace {

std::string join(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

// "ちから60・あたま30・みりょく40以上"; S and I reaching a pair: "ちからとあたまの一方60・他方40".
std::string minimums(const growth::Condition& w, unsigned& names) {
  std::vector<std::string> parts;
  if (w.pairHigh) {
    parts.push_back("ちからとあたまの一方" + std::to_string(w.pairHigh) + "・他方" +
                    std::to_string(w.pairLow));
    names |= NAMES_STRENGTH | NAMES_INTELLECT;
  }
  std::vector<std::string> each;
  const struct {
    uint8_t value;
    const char* word;
    unsigned bit;
  } stats[] = {{w.s, "ちから", NAMES_STRENGTH},
               {w.i, "あたま", NAMES_INTELLECT},
               {w.c, "みりょく", NAMES_CHARM},
               {w.a, "しんあい", NAMES_AFFECTION}};
  for (const auto& s : stats)
    if (s.value) each.push_back(s.word + std::to_string(s.value)), names |= s.bit;
  if (!each.empty()) parts.push_back(join(each, "・"));
  return parts.empty() ? "" : join(parts, "、") + "以上";
}

// The text of one row when it leads to `to`; empty when it cannot.
std::string rowText(const growth::Row& row, bool drinkRowBefore, int to, unsigned& names) {
  std::string when;
  switch (row.when.test) {
    case growth::Test::STRENGTH_OR_CHARM:
      when = "ちからか みりょくが40以上";  // what it asks for is said with the outcome
      break;
    case growth::Test::DRINK_OVER_60:
      return "";  // it keeps form 2, which is no arrow
    case growth::Test::ALL:
      when = minimums(row.when, names);
      if (when.empty())
        when =
            std::string(drinkRowBefore ? "のめーのたまりが60以下で、" : "") + "ほかのどれにも あてはまらない";
      break;
  }
  switch (row.to.outcome) {
    case growth::Outcome::FORM:
      return row.to.p == to ? when : "";
    case growth::Outcome::DOMINANT: {
      const char* top = to == 3 ? "ちから" : to == 4 ? "みりょく" : to == 5 ? "あたま" : nullptr;
      if (!top) return "";
      // Whichever of strength and charm reaches 40 opens the growth; the
      // highest statistic is the one the form asks for.
      names |= to == 3 ? NAMES_STRENGTH : to == 4 ? NAMES_CHARM : NAMES_INTELLECT;
      return when + "で、" + top + "がいちばん高い";
    }
    case growth::Outcome::LEANING:
      if (row.to.p == to) return when + "で、ちから≧あたま";
      if (row.to.q == to) return when + "で、あたま＞ちから";
      return "";
  }
  return "";
}

}  // namespace

ArrowCondition arrowCondition(int from, int to) {
  size_t count = 0;
  const growth::Row* rows = growth::rows(count);
  std::vector<std::string> texts;
  ArrowCondition out;
  bool drinkRowBefore = false;
  for (size_t r = 0; r < count; ++r) {
    if (rows[r].from != from) continue;
    unsigned names = 0;
    std::string t = rowText(rows[r], drinkRowBefore, to, names);
    if (rows[r].when.test == growth::Test::DRINK_OVER_60) drinkRowBefore = true;
    if (!t.empty()) texts.push_back(t), out.names |= names;
  }
  out.text = join(texts, "、または ");
  return out;
}

}  // namespace guide
