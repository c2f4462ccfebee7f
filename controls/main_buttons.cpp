#include "controls/main_buttons.h"

#include "controls/caption_strip.h"
#include "controls/image_button.h"

// Constructed in this order, before the main routine, and destroyed in the
// reverse order after it; see the shared construction order.
ImageButton exitButton __attribute__((init_priority(1006)));
ImageButton minimiseButton __attribute__((init_priority(1007)));
ImageButton stayOnTopButton __attribute__((init_priority(1008)));
ImageButton trainingButton __attribute__((init_priority(1009)));
ImageButton studyButton __attribute__((init_priority(1010)));
ImageButton charmButton __attribute__((init_priority(1011)));
ImageButton praiseButton __attribute__((init_priority(1012)));
ImageButton drinkButton __attribute__((init_priority(1013)));
ImageButton saveButton __attribute__((init_priority(1014)));
ImageButton restartButton __attribute__((init_priority(1015)));
ImageButton collectionButton __attribute__((init_priority(1016)));
ImageButton infoButton __attribute__((init_priority(1017)));
CaptionStrip mainCaption __attribute__((init_priority(1018)));

namespace {

// Every button, in the order in which all twelve are handled at once.
ImageButton* const allButtons[] = {
    &exitButton,   &minimiseButton, &stayOnTopButton, &trainingButton, &studyButton,      &charmButton,
    &praiseButton, &drinkButton,    &saveButton,      &restartButton,  &collectionButton, &infoButton,
};

}  // namespace

void setCareButtons(int enable, int drinkToo) {
  ImageButton* const four[] = {&trainingButton, &studyButton, &charmButton, &praiseButton};
  for (ImageButton* b : four) {
    if (enable) {
      b->enable();
    } else {
      b->disable();
    }
  }
  // Drink is the one care the exhausted creature still takes, hence the
  // inverted meaning of drinkToo when the others are disabled.
  if ((enable != 0) == (drinkToo != 0)) {
    drinkButton.enable();
  } else {
    drinkButton.disable();
  }
}

void clearButtonHighlights() {
  for (ImageButton* b : allButtons) b->clearMouseState();
}
