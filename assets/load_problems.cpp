/*
 * Builds one-line failure reasons and gathers them without duplicates, splitting a multi-line
 * reason first so that each line is compared on its own.
 */
#include "assets/load_problems.h"

#include "data/printable_text.h"

#include <algorithm>
#include <cstring>

namespace qm {

std::string entryProblem(const char* name, std::string_view what)
{
    const std::string shown = name != nullptr ? printableName(std::string_view(name, std::strlen(name))) : "(no name)";
    return shown + ": " + std::string(what);
}

void LoadProblems::note(const Outcome& outcome)
{
    if (outcome.ok)
        return;
    std::string_view rest = outcome.reason;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.emplace_back(line);
        // Steps over the newline as well; the last line may have none, so the clamp keeps
        // remove_prefix within the view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

} // namespace qm
