// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/commandline.h"

#include "window/identity.h"
#include "window/terminal.h"
#include "window/texts.h"

#include "fortunes/texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace window {

using namespace Qt::StringLiterals;

namespace {

// The options that Qt itself takes, of QGuiApplication, QApplication and the X platform, with
// what --help-all says of each. They go on to the toolkit untouched.
struct ToolkitOption
{
    const char16_t *name = nullptr;
    const char16_t *valueName = nullptr; // none for a switch
    const char16_t *description = nullptr;
    bool readAsTwoWords = true; // as Qt reads all but one of those with a value
};

constexpr ToolkitOption toolkitOptions[] = {
    {u"platform", u"name[:options]", u"Use this platform plugin, such as xcb or wayland."},
    {u"platformpluginpath", u"path", u"Look for platform plugins in this folder."},
    {u"platformtheme", u"theme", u"Use this platform theme."},
    {u"plugin", u"plugin", u"Load this plugin too, such as one for an input device."},
    {u"qmljsdebugger", u"port", u"Start the QML debugger on this port.", false},
    {u"qwindowgeometry", u"geometry", u"Place the window at this geometry, as WxH+X+Y."},
    {u"geometry", u"geometry", u"The same as -qwindowgeometry, on the X window system."},
    {u"qwindowicon", u"icon", u"Give the window this icon."},
    {u"icon", u"icon", u"The same as -qwindowicon, on the X window system."},
    {u"qwindowtitle", u"title", u"Give the window this title."},
    {u"title", u"title", u"The same as -qwindowtitle, on the X window system."},
    {u"reverse", nullptr, u"Lay the window out from right to left."},
    {u"session", u"session", u"Restore this session of the session manager."},
    {u"style", u"style", u"Use this widget style, such as Fusion."},
    {u"stylesheet", u"file", u"Apply the style sheet in this file."},
    {u"widgetcount", nullptr, u"Report the widgets left at exit."},
    {u"display", u"display", u"Connect to this X display, such as :0."},
    {u"name", u"name", u"Give the window this instance name on the X window system."},
    {u"visual", u"id", u"Use this X visual."},
    {u"nograb", nullptr, u"Never grab the mouse or keyboard."},
    {u"dograb", nullptr, u"Grab the mouse and keyboard even under a debugger."},
};

// The toolkit's options are known to the parser, so that it passes them by; --help-all lists
// them, --help does not.
void addToolkitOptions(QCommandLineParser &parser, bool listed)
{
    for (const ToolkitOption &known : toolkitOptions) {
        QCommandLineOption option(QString::fromUtf16(known.name), QString::fromUtf16(known.description));
        if (known.valueName)
            option.setValueName(QString::fromUtf16(known.valueName));
        if (!listed)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

const ToolkitOption *toolkitOption(std::string_view name)
{
    for (const ToolkitOption &known : toolkitOptions) {
        if (QStringView(known.name) == QLatin1StringView(name.data(), qsizetype(name.size())))
            return &known;
    }
    return nullptr;
}

// Whether Qt reads the option as two words, itself and its value.
bool readAsTwoWords(std::string_view name)
{
    const ToolkitOption *const known = toolkitOption(name);
    return known && known->valueName && known->readAsTwoWords;
}

// The option's name without its dashes, and where its `=value` begins, if it has one.
std::pair<std::string_view, std::size_t> optionName(std::string_view word)
{
    if (word.size() < 2 || word[0] != '-')
        return {};
    const std::size_t dashes = word[1] == '-' ? 2 : 1;
    const std::size_t equals = word.find('=');
    return {word.substr(dashes, equals == std::string_view::npos ? std::string_view::npos : equals - dashes),
            equals};
}

} // namespace

CommandLine::CommandLine(int argc, char *argv[])
{
    for (int i = 0; i < argc; ++i) {
        const std::string_view word(argv[i]);
        const auto [name, equals] = optionName(word);
        if (i > 0 && equals != std::string_view::npos && readAsTwoWords(name)) {
            m_words.emplace_back(word.substr(0, equals));
            m_words.emplace_back(word.substr(equals + 1));
        } else {
            m_words.emplace_back(word);
        }
    }
    for (std::string &word : m_words)
        m_pointers.push_back(word.data());
    m_argc = int(m_words.size());
    m_pointers.push_back(nullptr);
}

bool CommandLine::given(std::string_view option) const
{
    for (std::size_t i = 1; i + 1 < m_words.size(); ++i) {
        const std::string_view name = optionName(m_words[i]).first;
        if (name == option)
            return true;
        if (readAsTwoWords(name))
            ++i; // its value, which is no option
    }
    return false;
}

std::optional<int> CommandLine::answer()
{
    if (m_argc <= 1)
        return std::nullopt;
    const QCoreApplication core(m_argc, m_pointers.data());

    const auto makeParser = [](QCommandLineParser &parser, bool listToolkitOptions) {
        parser.setApplicationDescription(commandLineDescription);
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        const QCommandLineOption help = parser.addHelpOption();
        const QCommandLineOption version = parser.addVersionOption();
        addToolkitOptions(parser, listToolkitOptions);
        return std::pair{help, version};
    };
    QCommandLineParser parser;
    const auto [help, version] = makeParser(parser, false);

    // A refusal names the program, says why, and points to --help.
    const auto refuse = [](const QString &why) {
        (void)print(stderr, u"%1: %2\nTry '%1 --help' for more.\n"_s.arg(executableName, why));
        return 2;
    };
    // What cannot be written, to a full disk or a closed pipe, is an error, as it is for any
    // tool of the system.
    const auto answerWith = [](const QString &text) {
        QString why;
        if (print(stdout, text, &why))
            return EXIT_SUCCESS;
        (void)print(stderr, u"%1: the answer could not be written: %2\n"_s.arg(executableName, why));
        return EXIT_FAILURE;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(u"help-all"_s)) {
        QCommandLineParser everything;
        (void)makeParser(everything, true);
        return answerWith(everything.helpText());
    }
    if (parser.isSet(help))
        return answerWith(parser.helpText());
    if (parser.isSet(version))
        return answerWith(u"%1 %2\n"_s.arg(applicationTitle, versionText));
    if (!parser.positionalArguments().isEmpty()) {
        const QString why = u"takes no arguments; the sayings are read from %1 beside the program."_s;
        return refuse(why.arg(fortunes::fortuneFileName));
    }
    return std::nullopt;
}

} // namespace window
