#pragma once
// Writing untrusted document texts into a published page: HTML text and attributes, JSON
// strings of a script file, and paths inside links.

#include <QString>
#include <string>
#include <string_view>

namespace orv::site {

// The text as HTML, good both between tags and inside a quoted attribute: & < > " ' ` become
// character references; control characters other than tab, line feed and carriage return,
// and bytes that are not UTF-8, become U+FFFD.
std::string echapperHtml(std::string_view texte);

// The text as a JSON string with its quotes, good inside a script file: < > & U+2028 and
// U+2029 written as \u escapes, as well as the control characters; bytes that are not UTF-8
// become U+FFFD.
std::string chaineJson(std::string_view texte);

// A relative path of the site as it goes into a link: each name percent-encoded, the "/"
// between them kept.
std::string encoderChemin(const QString& chemin);

}  // namespace orv::site
