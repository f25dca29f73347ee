// Menu command ids of prowen02, shared by its menu and its accelerator table.
#pragma once

#define IDM_EXIT 101
#define IDM_ABOUT 102
#define IDM_OPTION1 103
#define IDM_OPTION2 104
