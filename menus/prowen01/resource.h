// Menu command ids of prowen01.
#pragma once

#define IDM_EXIT 101
#define IDM_ABOUT 102
