#include "Tavro/Starting/CommandLine.h"

#include <algorithm>
#include <array>
#include <string>

namespace tavro::CommandLine {

namespace {

// Qt's own options that take the next argument as their value: QGuiApplication's, QApplication's
// and the xcb platform's. Their values are never links, whether or not the platform in use reads
// them.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {"-platform", "-platformpluginpath", "-platformtheme",
    "-plugin", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon", "-geometry", "-title", "-icon", "-session",
    "-style", "-stylesheet", "-display", "-name", "-visual"};

// Qt's own options that take no value, or theirs in the same argument ("-qmljsdebugger=port:1234").
constexpr std::array<std::string_view, 7> kQtFlags
    = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync", "-testability", "-qmljsdebugger"};

// Tavro's own options, which its application reads.
constexpr std::array<std::string_view, 2> kTavroOptions = {"--diagnose-safari", "--test-safari-launch"};

constexpr std::string_view kEndOfOptions = "--";

// The option with one leading hyphen, as Qt reads both forms.
std::string_view qtSpelling(std::string_view option)
{
    if (option.starts_with("--"))
        option.remove_prefix(1);
    return option;
}

bool takesValue(std::string_view option)
{
    return std::ranges::find(kQtOptionsWithValue, qtSpelling(option)) != kQtOptionsWithValue.end();
}

bool isKnownOption(std::string_view option)
{
    if (std::ranges::find(kTavroOptions, option) != kTavroOptions.end())
        return true;
    // The process serial number that the system adds to an application's arguments on a Mac.
    if (option.starts_with("-psn_"))
        return true;
    std::string_view name = qtSpelling(option);
    name = name.substr(0, name.find('='));
    return takesValue(name) || std::ranges::find(kQtFlags, name) != kQtFlags.end();
}

// Each argument before "--" that is an option, with whether it is one.
template <typename Visit> void forEachArgument(const std::vector<std::string_view>& arguments, Visit visit)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == kEndOfOptions) {
            for (++i; i < arguments.size(); ++i)
                visit(i, false);
            return;
        }
        const bool option = argument.starts_with('-');
        visit(i, option);
        if (option && takesValue(argument))
            ++i;
    }
}

} // namespace

std::vector<std::size_t> linkArguments(const std::vector<std::string_view>& arguments)
{
    std::vector<std::size_t> found;
    forEachArgument(arguments, [&](std::size_t i, bool option) {
        if (!option)
            found.push_back(i);
    });
    return found;
}

std::optional<std::string_view> unknownOption(const std::vector<std::string_view>& arguments)
{
    std::optional<std::string_view> unknown;
    forEachArgument(arguments, [&](std::size_t i, bool option) {
        if (option && !unknown && !isKnownOption(arguments[i]))
            unknown = arguments[i];
    });
    return unknown;
}

std::string unknownOptionLine(std::string_view option)
{
    return "Tavro: unknown option " + std::string(option) + " (put -- before a file whose name starts with -)\n";
}

std::vector<std::string_view> arguments(int argc, char** argv)
{
    return std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc);
}

bool asksForDiagnostics(const std::vector<std::string_view>& arguments)
{
    return std::ranges::any_of(
        arguments, [](std::string_view a) { return a == "--diagnose-safari" || a == "--test-safari-launch"; });
}

} // namespace tavro::CommandLine
