#include "check/check_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/ranking_check.h"
#include "check/terminal_text.h"
#include "config/product.h"
#include "ranking/ranking.h"

namespace puntwijzer {

namespace {

// The help text.
std::string Usage() {
    return "Gebruik: puntwijzer-check [--all] [BESTAND]\n"
           "Controleert een rankingbestand (standaard ranking.txt in de huidige map)\n"
           "zoals Puntwijzer het leest, en meldt elke plaats waar het bestand de regels breekt:\n"
           "  BESTAND:REGEL: fout: ...          Puntwijzer toont voor een speler een verkeerd of geen antwoord\n"
           "  BESTAND:REGEL: waarschuwing: ...  werkt, maar is waarschijnlijk niet zo bedoeld\n"
           "Het bestand wordt alleen gelezen.\n"
           "\n"
           "Afsluitcode: 0 zonder fouten (waarschuwingen mogen), 1 bij fouten,\n"
           "2 als het bestand niet te lezen is.\n"
           "\n"
           "  --all      toon alle meldingen (anders de eerste " +
           std::to_string(kFindingsShown) +
           ")\n"
           "  --help     toon deze tekst\n"
           "  --version  toon de versie\n";
}

struct Options {
    // What is asked: the file's findings, or only the help text or the version.
    enum class Answer { Findings, Help, Version };
    Answer answer = Answer::Findings;
    std::string file = "ranking.txt";
    bool all = false;
};

// The options, or a message for standard error when the arguments are wrong.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    std::vector<std::string> files;
    bool options_ended = false;
    for (const std::string& arg : args) {
        if (options_ended || arg.size() <= 1 || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "--help" || arg == "-h") {
            options.answer = Options::Answer::Help;
        } else if (arg == "--version") {
            options.answer = Options::Answer::Version;
        } else if (arg == "--all") {
            options.all = true;
        } else {
            err << "puntwijzer-check: onbekende optie " << TerminalText(arg) << "\n" << Usage();
            return std::nullopt;
        }
    }
    if (files.size() > 1) {
        err << "puntwijzer-check: geef hoogstens een bestand\n" << Usage();
        return std::nullopt;
    }
    if (!files.empty()) options.file = files.front();
    return options;
}

// Prints the findings, at most kFindingsShown of them unless `all`, and
// after them how many more there are. Returns whether any is an error.
bool PrintFindings(const std::vector<Finding>& findings, const std::string& shown_file, bool all, std::ostream& out) {
    bool errors = false;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& finding = findings[i];
        const bool error = finding.severity == Finding::Severity::Error;
        errors = errors || error;
        if (!all && i >= kFindingsShown) continue;
        out << shown_file << ':';
        if (finding.line > 0) out << finding.line << ':';
        out << ' ' << (error ? "fout" : "waarschuwing") << ": " << finding.text << '\n';
    }
    if (!all && findings.size() > kFindingsShown) {
        out << shown_file << ": en nog " << findings.size() - kFindingsShown
            << " meldingen; puntwijzer-check --all toont ze allemaal\n";
    }
    return errors;
}

// Reads and checks the file; returns the exit status.
int CheckFile(const Options& options, std::ostream& out, std::ostream& err) {
    // The name as it is printed: it may hold any bytes.
    const std::string shown_file = TerminalText(options.file);
    try {
        auto ranking = std::make_unique<Ranking>();
        // The argument is UTF-8 (on POSIX systems, the name's own bytes).
        ranking->LoadRanking(std::filesystem::path(std::u8string(options.file.begin(), options.file.end())));
        return PrintFindings(CheckRanking(*ranking), shown_file, options.all, out) ? 1 : 0;
    } catch (const RankingError& error) {
        err << shown_file << ": " << error.message() << "\n";
    } catch (const std::bad_alloc&) {
        err << shown_file << ": " << kOutOfMemoryMessage << "\n";
    }
    return 2;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = 2;
    try {
        if (const std::optional<Options> options = ParseArguments(args, err)) {
            switch (options->answer) {
            case Options::Answer::Version:
                out << "puntwijzer-check " << kVersion << "\n";
                status = 0;
                break;
            case Options::Answer::Help:
                out << Usage();
                status = 0;
                break;
            case Options::Answer::Findings: status = CheckFile(*options, out, err); break;
            }
        }
    } catch (const std::bad_alloc&) {
        err << "puntwijzer-check: " << kOutOfMemoryMessage << "\n";
        return 2;
    }
    // Findings that were not written are lost: say so, as the GNU tools do.
    errno = 0;
    out.flush();
    if (!out) {
        const int error = errno;
        err << "puntwijzer-check: schrijven mislukt" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
            << "\n";
        return 2;
    }
    return status;
}

}  // namespace puntwijzer
