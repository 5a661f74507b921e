// The main window's global instance, defined below the windows while the
// listing window still refreshes the home page through it.
#include "main.h"

TmainForm *mainForm = nullptr;
