#pragma once
// The interface options of the options page ("选项设置"): which designer the flyback and RCC buttons
// open, and whether they open it without asking. Bytes 1 to 3 of "System.cfg", read and written
// as one run of three bytes.

namespace settings {

struct InterfaceOptions {
    bool flybackSchematic = true;  // byte 1: '0' edit-box designer, anything else schematic
    bool rccSchematic = true;      // byte 2: as byte 1, for RCC
    bool openDirectly = true;      // byte 3: '0' ask with the chooser, anything else open directly
};

// Bytes 1 to 3; bytes beyond the end of the file read as 0, which is not '0'.
InterfaceOptions ReadInterfaceOptions();
// Writes '0' or '1' into each of bytes 1 to 3. False when the file could not be written.
bool WriteInterfaceOptions(const InterfaceOptions& options);

} // namespace settings
