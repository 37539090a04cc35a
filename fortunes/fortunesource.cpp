// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunesource.h"

#include "fortunes/fortunefile.h"
#include "fortunes/readahead.h"

namespace fortunes {

FortuneSource::FortuneSource(NativePath programDirectory)
    : m_programDirectory(std::move(programDirectory))
{}

FortuneSource FortuneSource::besideTheProgram(const QString &toolkitsAnswer)
{
    return FortuneSource(fortunes::programDirectory(toolkitsAnswer));
}

void FortuneSource::readAhead(Missing missing)
{
    if (m_reading.valid())
        return;
    if (missing == Missing::LeaveIt && !fortuneFileIsThere(fortuneFilePath(m_programDirectory)))
        return;
    m_reading = startAhead([directory = m_programDirectory] { return readFortunes(directory); });
}

FortuneLines FortuneSource::read()
{
    // get() waits for the read to finish, rethrows an exception it stored, and leaves the future
    // invalid, so the next read() goes to the file anew.
    if (m_reading.valid())
        return m_reading.get();
    return readFortunes(m_programDirectory);
}

} // namespace fortunes
