/*
 * Formats numbers and fills patterns such as "{0}" or "{1,8:F2}": argument index, optional width,
 * optional format. Format scans the pattern once, splits each placeholder and passes its argument
 * to Render, which uses Fixed or General for floating-point text. A placeholder that cannot be
 * rendered is copied to the output as written. Numbers are converted with to_chars, so the locale
 * has no effect.
 */
#include "engine/core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sk {
namespace {

std::string General(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 stays "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be one number: "3x", "+3", " 3" and values too large for an int all
    // fail.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One argument written with a format such as "F2", "D3", "N0" or none.
bool Render(const TextFormat::Arg& arg, std::string_view format, std::string& out) {
    char kind = format.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    // -1 stands for no precision given; F and N then use 2 decimals.
    int digits = -1;
    if (format.size() > 1 && !ParseInt(format.substr(1), digits)) return false;
    if (digits > 30) return false;
    // Text ignores the format, though one whose digits do not parse has already failed above.
    if (auto* s = std::get_if<std::string>(&arg)) {
        out = *s;
        return true;
    }
    double d = std::holds_alternative<long long>(arg) ? static_cast<double>(std::get<long long>(arg)) : std::get<double>(arg);
    switch (kind) {
        case 0:
            out = std::holds_alternative<long long>(arg) ? std::to_string(std::get<long long>(arg)) : General(d);
            return true;
        case 'F':
            out = TextFormat::Fixed(d, digits < 0 ? 2 : digits);
            return true;
        case 'N': {
            std::string fixed = TextFormat::Fixed(d, digits < 0 ? 2 : digits);
            // Group thousands with ','.
            auto dot = fixed.find('.');
            std::string intPart = fixed.substr(0, dot), rest = dot == std::string::npos ? "" : fixed.substr(dot);
            bool neg = !intPart.empty() && intPart[0] == '-';
            if (neg) intPart.erase(0, 1);
            std::string grouped;
            for (std::size_t i = 0; i < intPart.size(); ++i) {
                // A comma goes in where the digits left are a multiple of three: "1234567" gets
                // one before index 1 (6 left) and index 4 (3 left), giving "1,234,567".
                if (i && (intPart.size() - i) % 3 == 0) grouped += ',';
                grouped += intPart[i];
            }
            out = (neg ? "-" : "") + grouped + rest;
            return true;
        }
        case 'D': {
            // D takes integers only. The sign is added after the zeros, so -7 with D3 gives
            // "-007".
            if (!std::holds_alternative<long long>(arg)) return false;
            long long v = std::get<long long>(arg);
            std::string s = std::to_string(v < 0 ? -v : v);
            if (digits > 0 && static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
            out = (v < 0 ? "-" : "") + s;
            return true;
        }
        default: return false;
    }
}

}  // namespace

std::string TextFormat::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return General(value);
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point, so Render's limit of 30 decimals fits
    // easily; a direct call asking for too many falls back to General.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return General(value);
    std::string s(buf, r.ptr);
    // The sign goes only if no other digit than 0 is left: -0.001 with 2 decimals gives "0.00",
    // while -0.10 keeps its minus.
    if (s.rfind("-", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0.00"
    return s;
}

std::string TextFormat::Format(std::string_view p, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(p.size() + 16);
    for (std::size_t i = 0; i < p.size();) {
        char c = p[i];
        // Doubled braces are handled before placeholders, so "{{0}}" gives the text "{0}".
        if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        std::size_t close = p.find('}', i);
        // An unclosed brace ends the scan, and the rest is copied as it stands.
        if (close == std::string_view::npos) {
            out.append(p.substr(i));
            break;
        }
        std::string_view inner = p.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is cut off before the comma is looked for, so a comma inside the format is
        // not taken for a width.
        if (auto colon = inner.find(':'); colon != std::string_view::npos) {
            format = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
        int width = 0;
        if (auto comma = inner.find(','); comma != std::string_view::npos) {
            std::string_view w = inner.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            // 0x7fffffff marks a bad width; it lies outside the accepted range of -1000 to 1000
            // and makes `ok` false below.
            if (!ParseInt(w, width) || width > 1000 || width < -1000) width = 0x7fffffff;
            inner = inner.substr(0, comma);
        }
        while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
        int index = -1;
        std::string rendered;
        // The order matters: the index is parsed and checked against the argument count before it
        // is used.
        bool ok = width != 0x7fffffff && ParseInt(inner, index) && index >= 0 &&
                  index < static_cast<int>(args.size()) && Render(args[static_cast<std::size_t>(index)], format, rendered);
        if (!ok) {
            out.append(p.substr(i, close - i + 1));
        } else {
            std::size_t pad = static_cast<std::size_t>(std::abs(width));
            if (rendered.size() < pad) {
                std::string spaces(pad - rendered.size(), ' ');
                // A negative width aligns left, a positive one right: "ab" becomes "ab  " with -4
                // and "  ab" with 4. Longer text is never cut.
                rendered = width < 0 ? rendered + spaces : spaces + rendered;
            }
            out += rendered;
        }
        i = close + 1;
    }
    return out;
}

}  // namespace sk
