// Whether start-up has got as far as a creature worth saving, which the
// commands ask before a save: apart from start-up, so that the commands need
// not include it (start-up includes the window procedure, which routes them).
#pragma once

// True once there is a creature worth saving: every data file read and the
// creature restored from the save, or a new one greeted. Before that a save
// would write a creature the player never saw over the one they had.
bool creatureUnderWay();
// Start-up says so once the creature is restored or greeted.
void markCreatureUnderWay();
