// Routes the game's calls of these operations through the Windows seam
// (seam.h). Included by platform/win32.h after the system headers; the seam's
// own sources define KERULINO_WINDOWS_SEAM to call the system's.
#pragma once

#include "platform/windows/seam.h"

#ifndef KERULINO_WINDOWS_SEAM
#define MessageBoxA winseam::messageBox
#define SetWindowTextA winseam::setWindowText
#define CreateWindowExA winseam::createWindow
#define SetWindowPos winseam::setWindowPos
#define GetWindowRect winseam::getWindowRect
#define GetClientRect winseam::getClientRect
#define ClientToScreen winseam::clientToScreen
#define GetCursorPos winseam::getCursorPos
#define GetSystemMetrics winseam::getSystemMetrics
#define MonitorFromRect winseam::monitorFromRect
#define GetMonitorInfoA winseam::getMonitorInfo
#define GetWindowPlacement winseam::getWindowPlacement
#define SetWindowRgn winseam::setWindowRgn
#define ShowWindow winseam::showWindow
#define GetDC winseam::getDC
#define ReleaseDC winseam::releaseDC
#define BeginPaint winseam::beginPaint
#define EndPaint winseam::endPaint
#define RegisterClassA winseam::registerClass
#define RegisterClassExA winseam::registerClassEx
#define DialogBoxParamA winseam::dialogBoxParam
#define SendMessageA winseam::sendMessage
#define PostMessageA winseam::postMessage
#endif
