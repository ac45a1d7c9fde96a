// The ranking file's character set. A file that is valid UTF-8 throughout
// is read as UTF-8; any other as Windows-1252, the 8-bit code page that
// Windows editors save text in. The store itself keeps the file's bytes;
// these turn them into UTF-8 text for the screen, and typed UTF-8 text back
// into the file's bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace puntwijzer {

enum class TextEncoding { Utf8, Windows1252 };

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes) noexcept;

// Reads one character of well-formed UTF-8 at `i` (i < text.size()),
// moving `i` past it; or nothing, leaving `i` where it was, when the bytes
// there are no character.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& i) noexcept;

// Appends the code point `c` (at most U+10FFFF, no surrogate) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Whether `c` sets the direction of the text around it: the marks U+200E,
// U+200F and U+061C, the embeddings and overrides U+202A to U+202E, and the
// isolates U+2066 to U+2069. None is visible, and each can turn the order
// of what follows it around.
bool IsDirectionControl(char32_t c) noexcept;

// How many characters the UTF-8 `text` holds: its bytes that are no
// continuation bytes.
std::size_t CountUtf8Characters(std::string_view text) noexcept;

// Whether the UTF-8 `text` holds a direction control.
bool HasDirectionControl(std::string_view text) noexcept;

// The encoding of a file with these lines: UTF-8 when every line is valid
// UTF-8, otherwise Windows-1252.
TextEncoding DetectEncoding(std::span<const std::string_view> lines) noexcept;

// The file's bytes as UTF-8. In Windows-1252 every byte is one character;
// the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the C1 control characters of the same number, as Windows
// itself reads them, so every byte has a character and back. UTF-8 bytes
// are taken as they are.
std::string DecodeToUtf8(std::string_view bytes, TextEncoding encoding);

// The bytes that stand for the UTF-8 `text` in `encoding`, or nothing when
// `text` is no valid UTF-8 or the encoding has no byte for one of its
// characters: no line of such a file can hold that text.
std::optional<std::string> EncodeFromUtf8(std::string_view text, TextEncoding encoding);

}  // namespace puntwijzer
