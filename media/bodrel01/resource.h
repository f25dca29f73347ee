// Ids shared by bodrel01.rc and bodrel01.cpp.
#pragma once

// Push buttons on the main window
#define IDC_PLAY 100
#define IDC_STOP 101
