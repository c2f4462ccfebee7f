// One side of a kill trial, run in the game folder (the current directory):
//   save_driver save N   saves a creature whose intellect is N; exits 0 when
//                        the save reported success, 3 when it reported failure
//   save_driver load     reads the save as a start does and prints the
//                        restored creature's intellect, or "none"
// The save goes through the program's own saveGame, file calls and all.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "creature/creature.h"
#include "life/save_file.h"
#include "media/containers.h"
#include "platform/portable/headless.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  headless::use();
  if (!readCreatureFile()) return 2;
  creature.startLife();
  if (std::strcmp(argv[1], "save") == 0 && argc == 3) {
    creature.intellect = uint8_t(std::atoi(argv[2]));
    if (auto arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "shimArm"))) arm();
    return saveGame() == 1 ? 0 : 3;
  }
  if (std::strcmp(argv[1], "load") == 0) {
    loadGame();
    if (creature.restored) {
      std::printf("%d\n", creature.intellect);
    } else {
      std::printf("none\n");
    }
    return 0;
  }
  return 2;
}
