// A port library with nothing but the two required functions. Like a card it sits at one
// base, 0x378; elsewhere nothing answers.

extern "C" __attribute__((visibility("default"))) unsigned char Inp32(unsigned short address)
{
    return address >= 0x378 && address <= 0x37A ? 0x7F : 0xFF;
}

extern "C" __attribute__((visibility("default"))) void Out32(unsigned short, unsigned char) {}
