// Ids shared by cuzzet01.rc and cuzzet01.cpp.
#pragma once

// Menu commands
#define IDM_EXIT 102
#define IDM_PRINT 103
