// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/filebytes.h"
#include "fortunes/fortunefile.h"
#include "fortunes/texts.h"

#include <windows.h>

#include <limits>
#include <string>

namespace fortunes {

namespace {

// The path as the system's wide calls take it: one of more than MAX_PATH characters goes
// with the prefix that lifts that limit ("\\?\C:\..." or "\\?\UNC\server\share\...").
std::wstring systemPath(const NativePath &path)
{
    std::wstring wide(path.constData());
    if (wide.size() < MAX_PATH - 12 || wide.starts_with(LR"(\\?\)"))
        return wide;
    if (wide.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + wide.substr(2);
    return LR"(\\?\)" + wide;
}

QString lastError()
{
    return qt_error_string(int(GetLastError()));
}

bool isMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Every other program may read, write, rename and delete the file while it is read, so that
// an editor can save it meanwhile.
constexpr DWORD shareWithEveryone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

bool fortuneFileIsThere(const NativePath &path)
{
    return GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES
           || !isMissing(GetLastError());
}

void ensureFortuneFileExists(const NativePath &path)
{
    // Only a missing file is created; whatever else stands there is left for the reading to
    // report.
    if (fortuneFileIsThere(path))
        return;
    const HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, shareWithEveryone, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS)
        throw FortuneFileError(FortuneFileError::Step::Creating, path, lastError());
}

FileBytes::FileBytes(const NativePath &path)
    : m_path(path)
{
    using Step = FortuneFileError::Step;
    const std::wstring wide = systemPath(path);
    // A folder cannot be opened as a file: it is told as what it is, not as access denied.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw FortuneFileError(Step::Opening, path, lastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw FortuneFileError(Step::Opening, path, folderNotFile);
    // Bytes as they are: a handle knows no text mode.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, shareWithEveryone, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw FortuneFileError(Step::Opening, path, lastError());
    m_file = reinterpret_cast<qintptr>(file);
    LARGE_INTEGER size = {};
    const DWORD type = GetFileType(file);
    if (type != FILE_TYPE_DISK) {
        CloseHandle(file);
        throw FortuneFileError(Step::Opening, path,
                               type == FILE_TYPE_PIPE ? namedPipeNotFile : deviceNotFile);
    }
    if (!GetFileSizeEx(file, &size)) {
        const QString why = lastError();
        CloseHandle(file);
        throw FortuneFileError(Step::Opening, path, why);
    }
    m_size = size.QuadPart;
}

FileBytes::~FileBytes()
{
    CloseHandle(reinterpret_cast<HANDLE>(m_file));
}

qsizetype FileBytes::read(char *buffer, qsizetype most)
{
    DWORD got = 0;
    const auto asked = DWORD(qMin<qsizetype>(most, std::numeric_limits<DWORD>::max() / 2));
    if (!ReadFile(reinterpret_cast<HANDLE>(m_file), buffer, asked, &got, nullptr))
        throw FortuneFileError(FortuneFileError::Step::Reading, m_path, lastError());
    return qsizetype(got);
}

} // namespace fortunes
