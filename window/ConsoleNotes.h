// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// Which of Qt's notes on the console the program keeps to itself: those that tell the user of
// this window nothing, since the program does not use what they are about and Qt carries on
// without it. Every other note shows, above all one that points to something the user or the
// desktop can set right.
namespace consolenotes {

// `category` is the note's logging category ("default" for a note without one).
bool meansNothingToTheUser(QtMsgType type, const char* category, const QString& message);

} // namespace consolenotes
