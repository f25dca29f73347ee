// Menu command ids of sammick01.
#pragma once

#define IDM_EXIT 101
#define IDM_POPUP1 102
#define IDM_POPUP2 103
