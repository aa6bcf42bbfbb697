// A port library that lacks Out32: the program must refuse it with a clear message.
extern "C" __attribute__((visibility("default"))) unsigned char Inp32(unsigned short)
{
    return 0xFF;
}
