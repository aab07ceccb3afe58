#pragma once

// Every pause of the program goes through this one function, so that tests can record the
// pauses and advance the simulated unit's clock instead of waiting. The editor executable
// defines it as a real sleep (Harmak/main.cpp); the test executables define their own
// (tests/support/FakePortMidi.cpp).
void SleepMilliseconds(int milliseconds);
