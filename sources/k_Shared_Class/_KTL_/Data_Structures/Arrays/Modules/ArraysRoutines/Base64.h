// Base64 of RFC 4648: the standard alphabet "A"-"Z", "a"-"z", "0"-"9", "+",
// "/", with "=" filling the last group of four characters. These work on one
// group; the string's ImportBase64 and ExportBase64 walk whole texts.
#pragma once

#include <cstddef>

// Encodes the first min(count, 3) bytes of in into the four characters at out.
void Base64_EncodeChunk(const unsigned char* in, std::size_t count, char* out);

// Decodes the four characters at in into 1, 2 or 3 bytes at out and answers
// their number. The group must be Base64: callers validate the whole text
// first (the string's Base64BytesCount).
std::size_t Base64_DecodeChunk(unsigned char* out, std::size_t available_bytes_in_raw_data_out, const char* in);
