// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

/// The program's arguments as the toolkit is to read them, and what they choose of the
/// window. The toolkit reads its options only as two words, `-title Foo`: each of its
/// options given with `=`, `-title=Foo`, becomes those two words.
class CommandLine
{
public:
    CommandLine(int argc, char *argv[]);

    /// Answers --help, --help-all and --version, and refuses any other option or argument
    /// of the program's own, before the window system is reached. Returns the status to end
    /// the program with, or nothing when it should go on and start.
    [[nodiscard]] std::optional<int> answer();

    [[nodiscard]] int &argc() { return m_argc; }
    [[nodiscard]] char **argv() { return m_pointers.data(); }
    /// -geometry or -qwindowgeometry places the window: it is not centred then.
    [[nodiscard]] bool placesWindow() const { return given("geometry") || given("qwindowgeometry"); }
    /// -icon or -qwindowicon gives the window its icon: it keeps that one.
    [[nodiscard]] bool givesIcon() const { return given("icon") || given("qwindowicon"); }

private:
    [[nodiscard]] bool given(std::string_view option) const;

    std::vector<std::string> m_words;
    std::vector<char *> m_pointers;
    int m_argc = 0;
};

} // namespace window
