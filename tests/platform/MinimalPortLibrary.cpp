// A port library with nothing but the two required functions.

extern "C" __attribute__((visibility("default"))) unsigned char Inp32(unsigned short)
{
    return 0x7F;
}

extern "C" __attribute__((visibility("default"))) void Out32(unsigned short, unsigned char) {}
