#pragma once
// "System.cfg": single-character settings at fixed byte positions in the current folder. No header,
// no length, no checksum. Every access opens the file (creating it, never truncating), seeks, reads
// or writes and closes again, so a change made by one window is seen by the next reader. A file
// that can be read but not written keeps its settings; anything but a regular file reads as empty.
//
// A byte beyond the end of the file reads as 0; writing beyond the end extends the file and the
// skipped bytes become 0.

#include <string>

namespace settings {

inline constexpr const char* kFileName = "System.cfg";

// Byte positions.
inline constexpr int kWelcomeDone = 0;       // '@' once the welcome countdown has run to its end
inline constexpr int kFlybackInterface = 1;  // '0' edit-box designer, else schematic ('1' written)
inline constexpr int kRccInterface = 2;      // as byte 1, for RCC
inline constexpr int kOpenDirectly = 3;      // '0' ask with the chooser, else open the stored one
inline constexpr int kOptionsHintShown = 4;  // '1' once the options hint has been shown
inline constexpr int kSchematicVariant = 5;  // '0' PWM, '1' RCC, '2' PSR, '*' last window closed
inline constexpr int kFontFace = 6;          // '0'..'3' into the face list, else the default face
inline constexpr int kFontSize = 7;          // bytes 7..9: tenths of a point, '&' where no digit
inline constexpr int kPwmBackground = 10;    // '0' light picture 239, '1' cyan 268, else none
inline constexpr int kRccBackground = 11;    // '0' 255, '1' 266, else none
inline constexpr int kPsrBackground = 12;    // '0' 260, '1' 267, else none
inline constexpr int kCorePickerCaller = 13; // '1' transformer, '2' PFC flyback, '3' LED, '4' MT7930, '*'
// The two edit-box warnings ("use the schematic interface") have bytes of their own, so that they
// never disturb the schematic variant (byte 5) or the display-font face (byte 6).
inline constexpr int kFlybackEditWarning = 14; // '1' shows the warning once, which then writes '0'
inline constexpr int kRccEditWarning = 15;

// The display-font faces in the order the font dialog lists them; byte 6 holds the index.
inline constexpr const char* kFaceList[4] = {"黑体", "华文行楷", "楷体", "宋体"};

// What a file created by Ensure holds in bytes 10 to 12: the light picture of each schematic.
inline constexpr const char* kNewFileBackgrounds = "000";

// Creates the file in the current folder when it is missing, never truncating it. A file it
// creates holds kNewFileBackgrounds from byte 10 on and 0 bytes before it. (Every other access also
// creates a missing file, empty; the program creates it here, at start-up.)
// False when it can neither be read nor created.
bool Ensure();

// Whether the settings can be saved: the file can be opened for writing and someone may write it.
// A file that can only be read is still read by every reader below; writes to it fail.
bool CanWrite();
// Said at start when the file can be read but not written.
inline constexpr const char* kMsgReadOnly = "文件“System.cfg”只能读取，不能写入：\n设置将不能保存。";

// The byte at `pos`, or 0 when the file is shorter or cannot be opened.
char ReadByte(int pos);
// Reads `count` bytes from `pos`; missing bytes are 0.
std::string ReadBytes(int pos, int count);
// Writes one byte at `pos`, extending the file with 0 bytes as needed. False on failure.
bool WriteByte(int pos, char value);
bool WriteBytes(int pos, const std::string& bytes);

// Bytes 7 to 9 as a size in tenths of a point: every character that is not a digit ends the
// string; no digits read as 0.
int ReadFontSize();
// Writes '&' into the positions without a digit, then the decimal digits of `size` from byte 7.
bool WriteFontSize(int size);
// The face name of byte 6, or an empty name (the default face) for any other value.
std::string ReadFontFace();

} // namespace settings
