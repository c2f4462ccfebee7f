// The one reading of a form's name: the table's own entries, a full-width
// entry still ended, and nothing for a form the table does not hold.
#include "media/form_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/containers.h"

namespace {

TEST(FormName, EntriesAreCopiedEndedAndOthersNameNothing) {
  std::memset(FormNames, 0, sizeof FormNames);
  std::strcpy(FormNames[0], "first");
  std::strcpy(FormNames[24], "nobody");
  std::memset(FormNames[5], 'x', FORM_NAME_BYTES);  // no NUL in the field: damaged

  EXPECT_STREQ(formName(0).text, "first");
  EXPECT_STREQ(formName(24).text, "nobody") << "the no-creature name";
  EXPECT_EQ(std::string(formName(5).text), std::string(FORM_NAME_BYTES, 'x'));
  for (int outside : {-1, 25, 26, 255}) EXPECT_STREQ(formName(outside).text, "") << outside;
  std::memset(FormNames, 0, sizeof FormNames);
}

}  // namespace
