/*
 * Renders a CLI11 option table as roff, collecting the page in one string stream. manualPage()
 * lays out the sections in order and calls options() for the positionals, for the named options
 * and for each subcommand; options() filters and hands each entry to option(). Names and values
 * come from CLI11's own formatter. Text from the table goes through roff(), while the fixed text
 * is written with its escapes already in place.
 */
#include "manual_page.h"

#include <sstream>

namespace {

// Text as roff shows it: backslashes and hyphens escaped, and no line that roff would
// read as a request.
std::string roff(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    // A leading dot or quote would make the line a request, so the zero-width \& goes before it:
    // ".5" becomes "\&.5". The text's first character counts as a line start, because descriptions
    // are written right after a line break.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    lineStart = c == '\n';
  }
  return out;
}

// One option as --help names it ("--frames INT:N from 1 to 2147483647"), bold name and
// italic value.
void option(std::ostringstream& out, const CLI::Formatter& formatter, const CLI::Option& opt) {
  std::string name = formatter.make_option_name(&opt, opt.get_positional());
  if (name.rfind("  ", 0) == 0) name.erase(0, 2);  // positionals come indented
  const std::string value = formatter.make_option_opts(&opt);
  // .TP takes the next line as the tag and what follows as the indented body, so name and value
  // have to stay on one line.
  out << ".TP\n\\fB" << roff(name) << "\\fR";
  if (!value.empty()) out << "\\fI" << roff(value) << "\\fR";
  out << "\n" << roff(opt.get_description()) << "\n";
}

void options(std::ostringstream& out, const CLI::Formatter& formatter, const CLI::App& app, bool positional) {
  for (const CLI::Option* opt : app.get_options()) {
    // The caller picks positionals or named options, as they go in separate sections. A subcommand
    // is asked for named options only; one that gains a positional needs a second call.
    if (opt->get_group().empty() || opt->get_positional() != positional) continue;  // hidden ones stay so
    option(out, formatter, *opt);
  }
}

}  // namespace

std::string manualPage(const CLI::App& cli, const std::string& version) {
  const CLI::Formatter formatter;
  // The filter accepts every subcommand. Without a filter CLI11 returns only those used on the
  // current command line, and the page would lose its COMMANDS entries.
  const auto commands = cli.get_subcommands([](const CLI::App*) { return true; });
  std::ostringstream out;
  out << ".TH TWINPLAY 6 \"\" \"" << roff(version) << "\" \"Games\"\n";
  out << ".SH NAME\ntwinplay \\- swipe maze and block tower, two casual games in one app\n";
  out << ".SH SYNOPSIS\n.B twinplay\n[\\fIgame\\fR] [\\fIoptions\\fR]\n";
  for (const CLI::App* command : commands) {
    out << ".br\n.B twinplay " << roff(command->get_name()) << "\n[\\fIoptions\\fR]\n";
  }
  out << ".SH DESCRIPTION\n" << roff(cli.get_description()) << "\n.PP\n"
      << "In the swipe maze the ball glides over the path until a wall stops it, bursting the "
         "colour cells it crosses; clear them all and a bigger grid opens. In the block tower one "
         "to six players take turns on one device, or one plays against the computer: hold a block "
         "until it lifts, slide it out and let go; the block that reaches the ground ends the game.\n"
      << ".PP\nWithout a display, or with \\fB\\-\\-demo\\fR, it plays by itself, headless, and "
         "stops; unless \\fB\\-\\-data\\-dir\\fR is given the demo plays in a fresh folder of its "
         "own, removed at the end.\n";
  out << ".SH ARGUMENTS\n";
  options(out, formatter, cli, true);
  out << ".SH OPTIONS\n";
  options(out, formatter, cli, false);
  out << ".SH COMMANDS\n";
  for (const CLI::App* command : commands) {
    out << ".SS " << roff(command->get_name()) << "\n" << roff(command->get_description()) << "\n";
    options(out, formatter, *command, false);
  }
  out << ".SH FILES\n"
      << ".TP\n.I $XDG_DATA_HOME/twinplay\n"
      << "The data directory (by default \\fI~/.local/share/twinplay\\fR): the saved progress "
         "\\fIprefs.db\\fR, the analytics events \\fIanalytics.db\\fR, the log \\fItwinplay.log\\fR "
         "and, while a copy runs, \\fItwinplay.lock\\fR.\n";
  out << ".SH EXIT STATUS\n0 when the run ends normally; 1 when a file it was asked to write "
         "(\\fB\\-\\-report\\fR, \\fB\\-\\-screenshot\\fR) could not be written; 2 for bad "
         "arguments, before anything runs.\n";
  return out.str();
}
