// The cell stream: the byte form in which an HCell writes its tags and reads
// them back (HCell::Export and HCell::Import), one value record per tag
// (Tag::ExportValue, Tag::ImportValue). Little-endian and unpadded:
//
//   tag stream   int32 N, the number of tags whose IsTag is true (an ExTag is
//                never written), then one record per such tag in block order
//   record       the tag's name (string form), the value cell's class key
//                (uint64), the size S of the rest of the record (uint64),
//                then S bytes: the version text of the writer (string form,
//                "%f" of the version: "2018.310000"), the value cell's own
//                bytes (a nested HCell: its own tag stream), one 0 byte
//   string form  int32 character count, then one int16 per character, the
//                8-bit character sign-extended; a reader keeps the low byte
//
// Children are not part of a cell's stream. Reading takes the version of the
// data from its container (0.0 where the container stores none): a newer one
// than kCellStreamVersion is refused; data of this version pairs records and
// tags by position, all of the block's or, for a class whose block grew at
// its end (HCell::OlderTagsBlockCount), those of the tags before; older
// data places records by name and value key, through the class's legacy
// tags where it has them. A record with no place is
// skipped by its size, which saturates at the end of the data. An empty
// version text, or one starting with "0", stands for kCellStreamUnversioned.
//
// Import comes from outside (documents, presets, the clipboard, drags), so
// it is all or nothing: when it answers false, every value and change mark
// of the cell is as it was before, down through the groups its tags hold (a
// class that streams members of its own beside its tags puts those back
// itself). It allocates in proportion to the bytes present, never to a count
// or size the stream claims.
#pragma once

// The version this program writes and reads by position.
inline constexpr double kCellStreamVersion = 2018.31;
// The version of data written before records carried version texts.
inline constexpr double kCellStreamUnversioned = 5.2036;

// The version a stored version text names: an empty text, or one starting
// with "0", is kCellStreamUnversioned; any other is read with "%lf", and one
// that reads as no number is 0. text holds count 8-bit characters and a
// terminator; the records of the stream and the host object's record read
// their versions by this one rule.
double ParseVersion(const char* text, int count);
