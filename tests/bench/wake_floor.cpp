// The floor under any idle figure: a program that does nothing but wake up
// every PERIOD milliseconds (100 by default) and sleep again. What
// measure_idle.sh reports for it is what the kernel and the machine charge
// for the wake-ups alone.
//   kerulino_wake_floor [period-ms]
#include <poll.h>

#include <cstdlib>

int main(int argc, char** argv) {
  int period = argc > 1 ? std::atoi(argv[1]) : 100;
  if (period <= 0) period = 100;
  for (;;) poll(nullptr, 0, period);
}
