#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ranking/ranking.h"
#include "check/ranking_check.h"
#include "check/terminal_text.h"
#include "config/product.h"

namespace puntwijzer {

namespace {

constexpr std::string_view kUsage =
    "Gebruik: puntwijzer-check [BESTAND]\n"
    "Controleert een rankingbestand (standaard ranking.txt in de huidige map)\n"
    "zoals Puntwijzer het leest, en meldt elke plaats waar het bestand de regels breekt:\n"
    "  BESTAND:REGEL: fout: ...          Puntwijzer toont voor een speler een verkeerd of geen antwoord\n"
    "  BESTAND:REGEL: waarschuwing: ...  werkt, maar is waarschijnlijk niet zo bedoeld\n"
    "Het bestand wordt alleen gelezen.\n"
    "\n"
    "Afsluitcode: 0 zonder fouten (waarschuwingen mogen), 1 bij fouten,\n"
    "2 als het bestand niet te lezen is.\n"
    "\n"
    "  --help     toon deze tekst\n"
    "  --version  toon de versie\n";

}  // namespace

namespace {

int CheckFiles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool options_ended = false;
    for (const std::string& arg : args) {
        if (!options_ended && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                options_ended = true;
            } else if (arg == "--help" || arg == "-h") {
                out << kUsage;
                return 0;
            } else if (arg == "--version") {
                out << "puntwijzer-check " << kVersion << "\n";
                return 0;
            } else {
                err << "puntwijzer-check: onbekende optie " << TerminalText(arg) << "\n" << kUsage;
                return 2;
            }
            continue;
        }
        files.push_back(arg);
    }
    if (files.size() > 1) {
        err << "puntwijzer-check: geef hoogstens een bestand\n" << kUsage;
        return 2;
    }
    const std::string file = files.empty() ? "ranking.txt" : files.front();
    // The name as it is printed: it may hold any bytes.
    const std::string shown_file = TerminalText(file);

    auto ranking = std::make_unique<Ranking>();
    try {
        // The argument is UTF-8 (on POSIX systems, the name's own bytes).
        ranking->LoadRanking(std::filesystem::path(std::u8string(file.begin(), file.end())));
    } catch (const RankingError& error) {
        err << shown_file << ": " << error.message() << "\n";
        return 2;
    }

    bool errors = false;
    for (const Finding& finding : CheckRanking(*ranking)) {
        const bool error = finding.severity == Finding::Severity::Error;
        errors = errors || error;
        out << shown_file << ':';
        if (finding.line > 0) out << finding.line << ':';
        out << ' ' << (error ? "fout" : "waarschuwing") << ": " << finding.text << '\n';
    }
    return errors ? 1 : 0;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return CheckFiles(args, out, err);
    } catch (const std::bad_alloc&) {
        err << "puntwijzer-check: " << kOutOfMemoryMessage << "\n";
        return 2;
    }
}

}  // namespace puntwijzer
