// The test harness: starts the real programs, finds and reads their windows and message boxes,
// gives them input, captures their pixels from the screen and makes sure nothing is left behind.
// A test includes this index; each job has one helper, in the header named for it:
//
//   wait.h            WaitFor, the one way to wait for a condition (kWait, Duration)
//   utf8.h            Utf8, for failure messages and files
//   program.h         Program (starting one, its options, its exit), TempDir, BuiltFile
//   window_info.h     finding a process's windows and reading them; Barrier
//   message_box.h     waiting for, reading and answering message boxes
//   close_question.h  the shell's close question: open, check, answer
//   input.h           posted messages and real keys and mouse buttons
//   pointer.h         the real pointer: MovePointerInClient, MovePointerOnScreen, ClickAt, Mouse
//   popup.h           pop-up and drop-down menus: waiting until tracked, choosing an item
//   controls.h        reading and driving another process's controls
//   resources.h       menus, accelerators and strings of a built file (ReadMenu, ...)
//   pixels.h          captures of the screen, pictures drawn by the test, CoverAndUncover
//   picture.h         programs that paint a fixed picture: repaints, resizes, steadiness
//   remote_memory.h   another process's memory and modules (ReadRemote, HasModule)
//   probe.h           the one way into a running program: records, stand-ins, exceptions
//   probe_checks.h    shared checks of recorded calls (objects freed, menus destroyed)
//   sound.h           what Wine played, captured to a file
//   tray.h            the notification area and a program's icon in it
//   fake_server.h     a scripted TCP server on 127.0.0.1 (fake_udp.h: the same for UDP)
#pragma once

#include "close_question.h"
#include "controls.h"
#include "input.h"
#include "message_box.h"
#include "picture.h"
#include "pixels.h"
#include "pointer.h"
#include "popup.h"
#include "program.h"
#include "remote_memory.h"
#include "resources.h"
#include "utf8.h"
#include "wait.h"
#include "window_info.h"
