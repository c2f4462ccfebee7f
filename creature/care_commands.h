// The care commands' identifiers: the main window's care buttons send them,
// the tick driver plays their motions, and the creature remembers the last
// one that raised a level.
#pragma once

enum CareCommand : int {
  CMD_CHARM = 201,
  CMD_DRINK = 202,
  CMD_PRAISE = 205,
  CMD_STUDY = 207,
  CMD_TRAINING = 208,
};
