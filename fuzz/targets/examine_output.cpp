// ParseExamineOutput of what an examining child wrote, and DecodePluginText of every text in it.
// Properties, for any input:
// - an accepted output holds a vendor line, a name line and at most kMaxPluginParams parameter
//   lines with rising indices below kMaxPluginParams; each text is at most kMaxPluginTextBytes
//   after unescaping, and the result holds it as DecodePluginText gives it;
// - decoding never fails: a non-empty text never decodes to an empty one; well-formed UTF-8
//   decodes to its characters and gives back its bytes as UTF-8, anything else decodes as
//   Latin-1, byte for character (overlong forms, surrogates and code points past U+10FFFF
//   are not UTF-8);
// - the result written out again as the child writes it parses back to the same result;
// - the input taken as the texts a plug-in reported (vendor, name and parameter names, each cut
//   at 0 bytes and at kMaxPluginTextBytes as the child cuts them) and written as the child
//   writes them parses to exactly those texts.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "plugins/PluginExamination.h"

namespace {

// The child's escaping: tab, line feed and backslash as \t, \n and \\, every other byte as it is.
std::string Escape(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\t')
            text += "\\t";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\\')
            text += "\\\\";
        else
            text += c;
    }
    return text;
}

// The texts of an examination as bytes, and the output the child writes for them.
struct SRawResult {
    std::string vendor;
    std::string name;
    std::vector<std::pair<int, std::string>> params;

    std::string Output() const {
        std::string out = "vendor\t" + Escape(vendor) + "\nname\t" + Escape(name) + "\n";
        for (const auto& p : params)
            out += "param\t" + std::to_string(p.first) + "\t" + Escape(p.second) + "\n";
        return out;
    }
};

// Reads an escaped text of an output that was accepted, so every escape in it must be one the
// child writes.
std::string Unescape(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        FUZZ_CHECK(i + 1 < text.size(), "an accepted text ends in a lone backslash");
        const char c = text[++i];
        FUZZ_CHECK(c == 't' || c == 'n' || c == '\\', "an accepted text holds an unknown escape");
        bytes += c == 't' ? '\t' : c == 'n' ? '\n' : '\\';
    }
    return bytes;
}

// The texts of an accepted output, read line by line.
SRawResult ReadAccepted(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(output.substr(start, end - start));
    FUZZ_CHECK(start == output.size(), "an accepted output ends in an unfinished line");
    FUZZ_CHECK(lines.size() >= 2, "an accepted output lacks the vendor or name line");
    FUZZ_CHECK(lines.size() - 2 <= static_cast<size_t>(kMaxPluginParams),
               "an accepted output holds more than kMaxPluginParams parameters");
    const auto after = [](const std::string& line, const std::string& kind) {
        FUZZ_CHECK(line.compare(0, kind.size() + 1, kind + "\t") == 0,
                   "an accepted line is not a " + kind + " line");
        return line.substr(kind.size() + 1);
    };
    SRawResult raw;
    raw.vendor = Unescape(after(lines[0], "vendor"));
    raw.name = Unescape(after(lines[1], "name"));
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::string rest = after(lines[i], "param");
        const size_t tab = rest.find('\t');
        FUZZ_CHECK(tab != std::string::npos && tab > 0, "an accepted parameter has no index");
        FUZZ_CHECK(tab <= 4, "an accepted index has more than 4 digits");
        int index = 0;
        for (size_t k = 0; k < tab; ++k) {
            FUZZ_CHECK(rest[k] >= '0' && rest[k] <= '9', "an accepted index is not a number");
            index = index * 10 + (rest[k] - '0');
        }
        raw.params.push_back({index, Unescape(rest.substr(tab + 1))});
    }
    return raw;
}

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool IsValidUTF8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        size_t extra;
        unsigned long code;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            code = b & 0x07;
        } else {
            return false;
        }
        if (bytes.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool IsLatin1Of(const wxString& text, const std::string& bytes) {
    if (text.length() != bytes.size()) return false;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned long>(text[i].GetValue()) != static_cast<unsigned char>(bytes[i]))
            return false;
    return true;
}

bool IsUTF8Of(const wxString& text, const std::string& bytes) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length()) == bytes;
}

// DecodePluginText of the bytes, checked; what the result must then hold.
wxString Decoded(const std::string& bytes) {
    const wxString text = DecodePluginText(bytes);
    FUZZ_CHECK(text.empty() == bytes.empty(), "a text of " + std::to_string(bytes.size()) +
                                                  " bytes decoded to " +
                                                  std::to_string(text.length()) + " characters");
    if (IsValidUTF8(bytes))
        FUZZ_CHECK(IsUTF8Of(text, bytes), "valid UTF-8 did not decode as UTF-8");
    else
        FUZZ_CHECK(IsLatin1Of(text, bytes),
                   "a text that is no valid UTF-8 did not decode as "
                   "Latin-1");
    return text;
}

void ExpectResult(const SExaminedPlugin& result, const SRawResult& raw, const char* what) {
    const std::string where = std::string(what) + ": ";
    FUZZ_CHECK(result.vendor == Decoded(raw.vendor), where + "the vendor differs");
    FUZZ_CHECK(result.name == Decoded(raw.name), where + "the name differs");
    FUZZ_CHECK(result.params.size() == raw.params.size(),
               where + "a parameter count of " + std::to_string(result.params.size()) +
                   " instead of " + std::to_string(raw.params.size()));
    for (size_t i = 0; i < raw.params.size(); ++i) {
        FUZZ_CHECK(result.params[i].index == raw.params[i].first,
                   where + "parameter " + std::to_string(i) + " has another index");
        FUZZ_CHECK(result.params[i].name == Decoded(raw.params[i].second),
                   where + "parameter " + std::to_string(i) + " has another name");
    }
}

void CheckAccepted(const std::string& output, const SExaminedPlugin& result) {
    const SRawResult raw = ReadAccepted(output);
    const auto small = [](const std::string& bytes) {
        return bytes.size() <= static_cast<size_t>(kMaxPluginTextBytes);
    };
    FUZZ_CHECK(small(raw.vendor) && small(raw.name), "an accepted vendor or name is too long");
    int last = -1;
    for (const auto& p : raw.params) {
        FUZZ_CHECK(
            p.first > last && p.first < kMaxPluginParams,
            "an accepted index " + std::to_string(p.first) + " after " + std::to_string(last));
        FUZZ_CHECK(small(p.second), "an accepted parameter name is too long");
        last = p.first;
    }
    ExpectResult(result, raw, "the accepted output");

    // Written out again as the child writes it, the result reads back the same.
    SExaminedPlugin again;
    FUZZ_CHECK(ParseExamineOutput(raw.Output(), again),
               "the rewritten output is refused: " + again.reason.ToStdString());
    ExpectResult(again, raw, "the rewritten output");
}

// The input as texts a plug-in reported: pieces between 0 bytes, cut as the child cuts them.
SRawResult AsReportedTexts(const std::string& input) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = input.find('\0', start);
        pieces.push_back(input.substr(start, end == std::string::npos ? end : end - start)
                             .substr(0, static_cast<size_t>(kMaxPluginTextBytes)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    SRawResult raw;
    raw.vendor = pieces[0];
    raw.name = pieces.size() > 1 ? pieces[1] : std::string();
    for (size_t i = 2;
         i < pieces.size() && raw.params.size() < static_cast<size_t>(kMaxPluginParams); ++i)
        raw.params.push_back({static_cast<int>(i - 2), pieces[i]});
    return raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    SExaminedPlugin result;
    if (ParseExamineOutput(input, result))
        CheckAccepted(input, result);
    else
        FUZZ_CHECK(!result.reason.empty(), "a refused output has no reason");

    const SRawResult reported = AsReportedTexts(input);
    SExaminedPlugin written;
    FUZZ_CHECK(ParseExamineOutput(reported.Output(), written),
               "what the child writes is refused: " + written.reason.ToStdString());
    ExpectResult(written, reported, "the child's output");
    ExpectNoFuzzMessages("ParseExamineOutput");
    return 0;
}
