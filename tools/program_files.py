"""The headers and sources of the program's libraries (the velmora_* folders), for the checks that read them."""

import os


def program_files(root):
    """Every .h and .cpp below the velmora_* folders of `root`, as sorted paths relative to it with "/"."""
    found = []
    for top in sorted(os.listdir(root)):
        if not top.startswith("velmora_") or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found
