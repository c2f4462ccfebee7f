// A program with nothing of its own: the library linked beside it must bring
// everything it needs through its own link line.
int main() { return 0; }
