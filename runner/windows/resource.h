#pragma once

// Resources of the program file (runner.rc).
#define IDI_APP_ICON 101
