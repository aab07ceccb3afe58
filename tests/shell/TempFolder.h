#pragma once

// The temporary folder and environment helpers live with the shared test support.
#include "../support/TempFolder.h"
