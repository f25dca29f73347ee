// Menu and control ids of quillom, shared by quillom.rc and quillom.cpp.
#pragma once

// Menu "MYMENU"
#define IDM_EXIT     102
#define IDM_STARTUP  103

// Dialog "MYSTARTUP"
#define IDC_MAJOR    1001  // requested major version
#define IDC_MINOR    1002  // requested minor version
