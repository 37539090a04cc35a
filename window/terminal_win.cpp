// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/terminal.h"

#include <QByteArray>

#include <windows.h>

namespace window {

namespace {

// Where the answer goes: the handle the program was given (a file or a pipe, where the
// output was redirected), or else the console it was started from, which a program of the
// window kind is not given on its own.
HANDLE outputFor(std::FILE *stream)
{
    const HANDLE given = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (given && given != INVALID_HANDLE_VALUE)
        return given;
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return INVALID_HANDLE_VALUE; // started from no console at all
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

bool failed(QString *why)
{
    if (why)
        *why = qt_error_string(int(GetLastError()));
    return false;
}

} // namespace

bool print(std::FILE *stream, const QString &text, QString *why)
{
    const HANDLE output = outputFor(stream);
    if (output == INVALID_HANDLE_VALUE)
        return failed(why);
    DWORD mode = 0;
    DWORD written = 0;
    // A console takes the text as it is, whatever its code page; a file or a pipe its UTF-8.
    if (GetConsoleMode(output, &mode)) {
        if (!WriteConsoleW(output, text.utf16(), DWORD(text.size()), &written, nullptr))
            return failed(why);
        return true;
    }
    const QByteArray bytes = text.toUtf8();
    for (qsizetype done = 0; done < bytes.size(); done += written) {
        if (!WriteFile(output, bytes.constData() + done, DWORD(bytes.size() - done), &written, nullptr))
            return failed(why);
    }
    return true;
}

} // namespace window
