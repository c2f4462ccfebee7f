// The program's end, when the main window goes.
#pragma once

// Stops the game clock, releases the pictures and tables read from the data
// files, and posts the quit message. Safe after a start-up that failed at any
// step.
void shutDown();
