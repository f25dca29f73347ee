// Child-window ids of gorbet01.
#pragma once

#define IDC_STATUS 100
