// The construction order of the program-wide objects that own drawing
// objects, in one list. They are constructed in this order before the main
// routine and destroyed in the reverse order after it, so that an object is
// destroyed before the objects it may still use in its destructor: the
// surfaces and controls before the shared picture reader whose pictures they
// queue, and the creature (whose constructor and destructor do nothing)
// before them all. GCC's init_priority takes these numbers: lower ones are
// constructed first, and all of them before objects without a priority.
#pragma once

// media/picture.cpp: the shared picture reader.
constexpr int INIT_ORDER_SHARED_READER = 1001;
// life/stage.cpp: the stage, creature, stamina and fullness surfaces, in this order.
constexpr int INIT_ORDER_STAGE_SURFACES = 1002;  // .. 1005
// controls/main_buttons.cpp: the twelve main buttons in the order main_buttons.h
// declares them, then the main caption strip.
constexpr int INIT_ORDER_MAIN_BUTTONS = 1006;  // .. 1017
constexpr int INIT_ORDER_MAIN_CAPTION = 1018;
// creature/creature.cpp: the creature. creature/ is pure logic and includes
// nothing of program/, so it writes this number itself; keep the two alike.
constexpr int INIT_ORDER_CREATURE = 1019;
