#pragma once
// The lists the batch tool's help shows, made from the tables they name (the
// strategies, the boxes, the results, the routing policies), and the filling
// of its paragraphs, so that a new row shows up in the help without an edit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veq::table {

// The help's lines are at most this wide.
inline constexpr std::size_t kHelpWidth = 78;

// `text`'s words, filled greedily into lines of at most `width` characters
// (a longer word stands alone), each after `indent`, each ending in "\n".
std::string filled(std::string_view text, std::string_view indent = {}, std::size_t width = kHelpWidth);

// `names` filled the same way as one comma-separated list without blanks
// ("p,passes,..."), broken only after a comma.
std::string filledList(const std::vector<std::string>& names, std::string_view indent = {},
                       std::size_t width = kHelpWidth);

// "a, b or c": the names joined by `separator`, the last one by `last`.
std::string listed(const std::vector<std::string>& names, std::string_view separator, std::string_view last);

// The strategy kinds' batch names, in kind order: sop, sop-zoning, ...
std::vector<std::string> kindNameList();
// "0 to 6 or sop, sop-zoning, ..., pas-zoning": what --kind and the kind column take.
std::string kindsTaken();

// The output's columns after the input columns: the results, then error and note.
std::vector<std::string> outputColumnNames();

// "s-shape (default), return, ... or all": what --routing takes.
std::string routingsTaken();
// "random (default), across, within or all": what --storage takes.
std::string storagesTaken();

}  // namespace veq::table
