/*
 * Defines the main window's button objects and caption strip as globals, and offers two operations
 * that act on several buttons in one call. Each object carries its own initialisation priority, so
 * construction follows those numbers, not the line order alone. setCareButtons changes which care
 * commands the player can give, while clearButtonHighlights only resets how the buttons look under
 * the mouse.
 */
#include "controls/main_buttons.h"

#include "controls/caption_strip.h"
#include "controls/image_button.h"
#include "program/construction_order.h"

// Constructed in this order, before the main routine, and destroyed in the
// reverse order after it (program/construction_order.h).
ImageButton exitButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS)));
ImageButton minimiseButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 1)));
ImageButton stayOnTopButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 2)));
ImageButton trainingButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 3)));
ImageButton studyButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 4)));
ImageButton charmButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 5)));
ImageButton praiseButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 6)));
ImageButton drinkButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 7)));
ImageButton saveButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 8)));
ImageButton restartButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 9)));
ImageButton collectionButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 10)));
ImageButton infoButton __attribute__((init_priority(INIT_ORDER_MAIN_BUTTONS + 11)));
CaptionStrip mainCaption __attribute__((init_priority(INIT_ORDER_MAIN_CAPTION)));

namespace {

// Every button, in the order in which all twelve are handled at once.
ImageButton* const allButtons[] = {
    &exitButton,   &minimiseButton, &stayOnTopButton, &trainingButton, &studyButton,      &charmButton,
    &praiseButton, &drinkButton,    &saveButton,      &restartButton,  &collectionButton, &infoButton,
};

}  // namespace

// All enables all five care buttons and None disables all five. DrinkOnly disables the four whose
// care spends stamina and leaves drink, the care that restores it.
void setCareButtons(CareButtons enabled) {
  ImageButton* const four[] = {&trainingButton, &studyButton, &charmButton, &praiseButton};
  for (ImageButton* b : four) {
    if (enabled == CareButtons::All) {
      b->enable();
    } else {
      b->disable();
    }
  }
  // Drink is tested against None rather than All, so that DrinkOnly enables it.
  if (enabled == CareButtons::None) {
    drinkButton.disable();
  } else {
    drinkButton.enable();
  }
}

void clearButtonHighlights() {
  for (ImageButton* b : allButtons) b->clearMouseState();
}
