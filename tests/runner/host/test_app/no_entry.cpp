// An application file that lacks the entry point: the host program must refuse it.
extern "C" __attribute__((visibility("default"))) int velmora_not_the_entry()
{
    return 0;
}
