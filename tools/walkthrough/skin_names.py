"""The skin's names as the wizard's code has them: the page indexes and the
control names of resources/KxSkinNames.h, read from the header itself, so the
walk finds each control in the markup by the name the wizard finds it by."""
import os
import re
import types

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                      "KxSkinNames.h")


def read(header=HEADER):
    """The header's constants as attributes: KX_SKIN_* (text), KX_PAGE_* (int)."""
    with open(header, encoding="utf-8") as source:
        text = source.read()
    names = {name: value for name, value in
             re.findall(r'constexpr wchar_t (KX_\w+)\[\] = L"([^"]*)";', text)}
    names.update({name: int(value) for name, value in
                  re.findall(r"constexpr int (KX_\w+) = (\d+);", text)})
    return types.SimpleNamespace(**names)
