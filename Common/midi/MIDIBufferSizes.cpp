#include "midi/MIDILayer.h"

// In a file of their own, so that the preferences, which read and write them, do not pull the
// whole layer (and with it PortMidi) into every program that links them.
int g_InBufSize = 4000;
int g_OutBufSize = 4000;
