// Warnings and errors reach the player as system message boxes with the
// program's title, the right icon and the formatted text.
#include "program/message_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/portable/headless.h"
#include "platform/win32.h"

namespace {

TEST(MessageBoxes, WarningHasExclamationIconAndWarningTitle) {
  // The tests below expect exactly one recorded box, so they depend on no box from an earlier test
  // being left in the record.
  headless::use();
  showWarning("ファイル %s が\n壊れています。", "Pelko.kr");
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
  EXPECT_EQ(box.title, u8"もちぽこりん 警告");
  EXPECT_EQ(box.text, u8"ファイル Pelko.kr が\n壊れています。");
  // The whole value is compared, so an extra flag fails the test as surely as a wrong icon.
  EXPECT_EQ(box.type, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST(MessageBoxes, ErrorHasStopIconAndErrorTitle) {
  headless::use();
  showError("%sの起動を\n中止します。", "もちぽこりん");
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
  EXPECT_EQ(box.title, u8"もちぽこりん エラー");
  EXPECT_EQ(box.text, u8"もちぽこりんの起動を\n中止します。");
  EXPECT_EQ(box.type, UINT(MB_OK | MB_ICONHAND));
}

// Of 700 characters the box must show exactly the first 511. The test pins that number, so a
// change to the length limit in showWarning has to change it here too.
TEST(MessageBoxes, TextLongerThanItsBufferIsCutNotOverrun) {
  headless::use();
  std::string longText(700, 'a');
  showWarning("%s", longText.c_str());
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  EXPECT_EQ(headless::messageBoxes()[0].text, std::string(511, 'a'));
}

}  // namespace
