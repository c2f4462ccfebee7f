// The save file SaveData.dat (48 bytes, see life/save_record.h). Nothing is
// saved automatically.
#pragma once

// Reads SaveData.dat if there is one: the window place and the stay-on-top
// setting always, the collection and the creature only when the file's data
// stamp equals Pelko.kr's. A file that is not exactly 48 bytes, or not a
// regular file, counts as no save and is left as it is. Without SaveData.dat,
// a complete record that a crashed save left in its temporary file is read.
// 1 when a record was read, else 0 (no message).
int loadGame();
// Writes the window's current outer top-left corner, the stay-on-top
// setting, the collection and the creature. The old file stays intact until
// the new one is complete and on the disk (see life/file_replace.h). 1 when
// written; 0 after the save warning when the file is read-only or cannot be
// written.
int saveGame();
