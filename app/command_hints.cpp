/*
 * Turns a control's identifier into fixed hint text, which the mouse-move handler shows, or clears
 * the shown hint on nullptr.
 */
#include "app/command_hints.h"

#include "app/main_controls.h"
#include "program/program_state.h"

const char* commandHint(unsigned int id) {
  switch (id) {
    case CMD_CHARM:
      return "ゆうわくする";
    case CMD_DRINK:
      return "のめー";
    case CMD_PRAISE:
      return "ほめる";
    case CMD_STUDY:
      return "おべんきょう";
    case CMD_TRAINING:
      return "とれーにんぐ";
    case CMD_INFO:
      return "情報を見る";
    case CMD_SAVE:
      return "セーブする";
    case CMD_RESTART:
      return "始めからやり直す";
    case CMD_COLLECTION:
      return "コレクションを見る";
    case CMD_EXIT:
      return "終了する";
    case CMD_MINIMISE:
      return "最小化する";
    // Says what a press would do, so it names the opposite of the current state.
    case CMD_STAY_ON_TOP:
      // onCommand updates stayOnTop before asking for this text, so a click that sets it to 1 gets
      // the hint for releasing it.
      return stayOnTop ? "常駐を解除する" : "画面に常駐する";
    case CMD_MAIN_CAPTION:
      return "移動する";
    default:
      return nullptr;
  }
}
