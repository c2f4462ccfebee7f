// The save file SaveData.dat (48 bytes, see life/save_record.h). Nothing is
// saved automatically.
#pragma once

// Reads SaveData.dat if there is one: the window place and the stay-on-top
// setting always, the collection and the creature only when the file's data
// stamp equals Pelko.kr's. A file that is not exactly 48 bytes, or not a
// regular file, counts as no save and is left as it is. A temporary file that
// a crashed save left is never read: the replace renames in one step, so it
// never holds the only copy of a record that was saved before.
// 1 when a record was read, else 0 (no message).
int loadGame();
// Writes the window's outer top-left corner (its restored place while it is
// minimised), the stay-on-top setting, the collection and the creature (the
// creature that began the farewell while the farewell's dialogs are open).
// The old file stays intact until the new one is complete and on the disk
// (see life/file_replace.h). 1 when written; 0 after the save warning when
// the file is read-only or cannot be written.
int saveGame();
// The same without any warning, for the end of a session: nobody may be
// waited for then. 1 when written, 0 when not (the old file as it was).
int saveGameSilently();
