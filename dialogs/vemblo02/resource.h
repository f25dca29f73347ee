#pragma once

// Child-window ids of the two controls on the main window.
#define IDC_BUTTON 100
#define IDC_EDIT 101
