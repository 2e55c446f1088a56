"""What a person sees, checked on one snapshot of the accessibility tree and a screenshot:
every control lies within the screen, its text is not cut, and a tap at its centre reaches it.
Each check returns fault lines; an empty list is a pass."""

from PIL import Image

from tree import CONTROL_ROLES, TEXT_ROLES


def intersect(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def visible_rect(node):
    rect = node.rect
    for ancestor in node.ancestors():
        if ancestor.rect is not None and ancestor.role != "application":
            rect = intersect(rect, ancestor.rect)
    return rect


def top_layer(nodes):
    """The window's last showing layer (a message or password window covers what lies under
    it); the checks look at the controls a person can reach now."""
    roots = [n for n in nodes if n.parent is None]
    if not roots:
        return []
    window = roots[-1]
    if len(roots) > 1:  # a window of its own (a prompt) above the main window
        return [n for n in nodes if n is window or window in n.ancestors()]
    body = window.children[0] if len(window.children) == 1 else window
    layers = [c for c in body.children if c.rect and c.rect[2] > 0 and c.rect[3] > 0]
    if len(layers) < 2:
        return nodes
    covering = layers[-1]
    if covering.rect == body.rect:
        return [n for n in nodes if n is covering or covering in n.ancestors()]
    return nodes


def modal_panels(nodes, width, height):
    """Panels drawn over most of the screen (the dimmed backdrop behind a question, the
    introduction or a message) that hold controls of their own: they take every tap beneath
    them, so what lies under them is not the screen a person works on now."""
    panels = []
    for n in nodes:
        if n.parent is None or n.rect is None or n.role not in ("frame", "filler", "panel"):
            continue
        if n.rect[2] * n.rect[3] < 0.4 * width * height:
            continue
        later = [m for m in nodes if m.order > n.order and n not in m.ancestors()]
        inside = [m for m in nodes if n in m.ancestors() and m.role in CONTROL_ROLES]
        x, y, w, h = n.rect
        covered = [m for m in nodes if m.order < n.order and m.role in CONTROL_ROLES and
                   m.rect and not any(a is n for a in m.ancestors()) and
                   x <= m.centre()[0] < x + w and y <= m.centre()[1] < y + h]
        # Only the top of the stack: nothing drawn after it, controls inside it, and it
        # lies over controls of the screen beneath.
        if inside and covered and not any(m.role in CONTROL_ROLES for m in later):
            panels.append(n)
    return panels


def reachable(nodes, width=None, height=None):
    """The elements of the screen a person works on now (not those under a prompt)."""
    layer = top_layer(nodes)
    panels = modal_panels(layer, width, height) if width else []
    return [n for n in layer if not panels or n.order >= panels[0].order or
            any(p in n.ancestors() for p in panels)]


def controls(nodes, width=None, height=None):
    out = []
    for n in reachable(nodes, width, height):
        if n.role not in CONTROL_ROLES or n.rect is None or n.rect[2] <= 1 or n.rect[3] <= 1:
            continue
        if n.role == "label" and not n.name.strip():
            continue  # a spacer or an image holder
        if n.role == "list item" and any(a.role == "combo box" for a in n.ancestors()):
            continue
        out.append(n)
    return out


def check_within_screen(nodes, width, height, scrolling_page=False):
    faults = []
    screen = (0, 0, width, height)
    for n in controls(nodes, width, height):
        x, y, w, h = n.rect
        if x < 0 or x + w > width:
            faults.append(f"{n.describe()} runs off the screen sideways ({width}x{height})")
            continue
        if scrolling_page:
            continue  # reached by scrolling up and down
        if y < 0 or y + h > height:
            faults.append(f"{n.describe()} lies beyond the screen's top or bottom")
            continue
        if visible_rect(n) != intersect(n.rect, screen):
            faults.append(f"{n.describe()} is partly hidden by its panel ({visible_rect(n)})")
    for n in reachable(nodes, width, height):
        if n.role == "scroll bar" and not scrolling_page and n.rect and n.rect[3] > 0:
            faults.append(f"a scroll bar shows at {n.rect}: the screen does not fit")
    return faults


def check_window_fits(nodes, width, height):
    roots = [n for n in nodes if n.parent is None and n.rect]
    return [f"the window is {r.rect[2]}x{r.rect[3]} on a {width}x{height} screen"
            for r in roots if r.rect[2] > width or r.rect[3] > height]


def topmost_at(nodes, x, y):
    best = None
    for n in nodes:
        if n.rect is None or n.role in ("application",):
            continue
        vx, vy, vw, vh = visible_rect(n)
        if vx <= x < vx + vw and vy <= y < vy + vh:
            if best is None or n.order > best.order:
                best = n
    return best


def check_taps_reach(nodes, width, height, scrolling_page=False):
    faults = []
    for n in controls(nodes, width, height):
        if n.role == "label":
            continue  # read, not tapped
        vx, vy, vw, vh = intersect(visible_rect(n), (0, 0, width, height))
        if vw <= 0 or vh <= 0:
            if not scrolling_page:
                faults.append(f"{n.describe()} cannot be tapped: nothing of it is visible")
            continue
        x, y = vx + vw // 2, vy + vh // 2
        hit = topmost_at(nodes, x, y)
        if hit is not None and hit is not n and n not in hit.ancestors():
            faults.append(f"a tap at ({x}, {y}) on {n.describe()} lands on {hit.describe()}")
    return faults


def _distance(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def _ink(image, background, box, threshold=80, exclude=None):
    x0, y0, x1, y1 = box
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixel = image.getpixel((x, y))
            if _distance(pixel, background) > threshold and (
                    exclude is None or _distance(pixel, exclude) > threshold):
                return (x, y)
    return None


def _background(image, rect):
    x, y, w, h = rect
    colours = image.crop((x, y, x + w, y + h)).getcolors(w * h)
    return max(colours)[1] if colours else (0, 0, 0)


FONTS = ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")


def _ink_rows_and_cols(image, background, box, threshold=80):
    """Inked rows and columns inside `box`; a row or column inked nearly all along is a
    border or a frame line, not text, and is left out."""
    x0, y0, x1, y1 = box
    pixels = image.load()
    row_count, col_count = {}, {}
    for y in range(y0, y1):
        for x in range(x0, x1):
            if _distance(pixels[x, y], background) > threshold:
                row_count[y] = row_count.get(y, 0) + 1
                col_count[x] = col_count.get(x, 0) + 1
    rows = sorted(r for r, c in row_count.items() if c < 0.9 * (x1 - x0))
    cols = sorted(c for c, k in col_count.items() if k < 0.9 * (y1 - y0))
    return rows, cols


def _lines(rows):
    """Runs of inked rows: the text's lines (a blank row separates two)."""
    runs = []
    for r in rows:
        if runs and r - runs[-1][1] <= 1:
            runs[-1][1] = r
        else:
            runs.append([r, r])
    return [(a, b) for a, b in runs if b - a >= 3]


def _rendered(text, fonts, height):
    """Ink width and ink density of `text` set on one line at the ink height given, for each
    font; the density tells regular from bold."""
    from PIL import ImageDraw, ImageFont
    out = []
    for path in FONTS:
        font = fonts.get((path, height))
        if font is None:
            font = fonts[(path, height)] = ImageFont.truetype(path, max(4, int(height * 1.4)))
        canvas = Image.new("L", (int(height * 1.6 * (len(text) + 2)), int(height * 4)))
        ImageDraw.Draw(canvas).text((height, height), text, font=font, fill=255)
        box = canvas.point(lambda v: 255 if v > 110 else 0).getbbox()
        if not box:
            continue
        w, h = box[2] - box[0], box[3] - box[1]
        inked = sum(1 for v in canvas.crop(box).getdata() if v > 110)
        out.append((w * height / h, inked / (w * h)))
    return out


def _density(image, background, box, threshold=80):
    x0, y0, x1, y1 = box
    pixels = image.load()
    inked = sum(1 for y in range(y0, y1) for x in range(x0, x1)
                if _distance(pixels[x, y], background) > threshold)
    return inked / max(1, (x1 - x0) * (y1 - y0))


def caption(node):
    """The text drawn on a control. A yes/no switch is named "Ja: <question>" for a screen
    reader, and shows only "Ja"."""
    if node.role in ("check box", "radio button", "toggle button") and ": " in node.name:
        return node.name.split(": ", 1)[0]
    return node.name


def _captions(node):
    """What the control may show. A switch's name says what it switches ("Schriftgröße
    klein") and its caption shows the last or first words of it ("Klein")."""
    text = " ".join(caption(node).split())
    if node.role not in ("check box", "radio button", "toggle button"):
        return [text]
    words = text.split(" ")
    # An on/off switch shows its state instead.
    return ["Ein", "Aus", "On", "Off"] +  [" ".join(words[i:]) for i in range(len(words))] + \
        [" ".join(words[:i]) for i in range(1, len(words))]


def _text_too_short(image, background, node, fonts):
    """The ink drawn is much narrower than the name would be at the height it is drawn at:
    letters are missing (clipped by the control's padding)."""
    x, y, w, h = node.rect
    i = 0 if node.role == "label" else 6  # past a button's border and its anti-aliasing
    inner = (x + i, y + i, x + w - i, y + h - i)
    rows, cols = _ink_rows_and_cols(image, background, inner)
    lines = _lines(rows)
    if len(lines) != 1 or not cols:
        return None
    top, bottom = lines[0]
    height = bottom - top + 1
    drawn = cols[-1] - cols[0] + 1
    density = _density(image, background, (cols[0], top, cols[-1] + 1, bottom + 1))
    width, text = None, None
    for candidate in _captions(node):
        rendered = _rendered(candidate, fonts, height)
        if rendered:
            w, _ = min(rendered, key=lambda r: abs(r[1] - density))
            if width is None or w < width:
                width, text = w, candidate
    if width is None:
        return None
    # Far less than the name is an icon that the name describes, not a clipped caption.
    if 0.35 * width < drawn < 0.88 * width:
        return f"{drawn} px of ink where \"{text}\" needs about {int(width)}"
    return None


def check_text_not_cut(nodes, png_path, width, height):
    """A text cut by its control leaves glyph ink on the control's edge (a label) or in the
    padding just inside its border (a button), or is drawn narrower than the whole name
    would be (letters clipped away). Only the middle of each edge is looked at, so a
    rounded border's corners do not count."""
    image = Image.open(png_path).convert("RGB")
    fonts = {}
    faults = []
    for n in controls(nodes, width, height):
        if n.role not in TEXT_ROLES or not n.name.strip():
            continue
        if any(c.role == "image" for c in n.children):
            continue  # an icon: its name is not drawn
        x, y, w, h = intersect(visible_rect(n), (0, 0, width, height))
        if w < 8 or h < 8 or (x, y, w, h) != n.rect:
            continue  # hidden parts are the scroll view's business, not the text's
        background = _background(image, (x, y, w, h))
        label = n.role == "label"
        # A check box is as wide as its box and caption: its caption may end at its edge.
        inset, depth = (0, 1) if label or n.role == "check box" else (3, 3)
        mid_rows = (y + h // 4, y + h - h // 4)
        mid_cols = (x + w // 4, x + w - w // 4)
        strips = {
            "right": (x + w - inset - depth, mid_rows[0], x + w - inset, mid_rows[1]),
            "bottom": (mid_cols[0], y + h - inset - depth, mid_cols[1], y + h - inset),
        }
        if not label:  # a label's text starts at its left edge and sits on its top
            strips["left"] = (x + inset, mid_rows[0], x + inset + depth, mid_rows[1])
            strips["top"] = (mid_cols[0], y + inset, mid_cols[1], y + inset + depth)
        for edge, box in strips.items():
            # A button drawn inside a margin: the margin's colour at the edge is no ink.
            edge_colour = image.getpixel(((box[0] + box[2]) // 2, (box[1] + box[3]) // 2))
            at = _ink(image, background, box, exclude=None if label else edge_colour)
            if at is not None and label and edge == "right":
                # Right-aligned text ends at the edge; cut text fills the label edge to edge.
                left = (x, mid_rows[0], x + 1, mid_rows[1])
                if _ink(image, background, left) is None:
                    at = None
            if at is not None:
                faults.append(f"the text of {n.describe()} is cut at its {edge} edge "
                              f"(ink at {at})")
                break
        else:
            # A label may mix sizes (a smaller mandatory marker): only its edges are looked at.
            # So is a check box, whose box is drawn beside its caption: only a button's
            # caption is measured whole.
            short = (_text_too_short(image, background, n, fonts)
                     if n.role in ("push button", "toggle button") else None)
            if short:
                faults.append(f"the text of {n.describe()} is cut: {short}")
    return faults
