# The boot screen's pictures: its background, the logo, and the consent tick box and tick.
import os
import hud
from lib import ART

PICTURES = {
    "boot_background": (375, 667, '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 375 667" width="375" height="667">\n<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd3fb"/><stop offset="0.7" stop-color="#fff3dc"/></linearGradient></defs>\n<rect width="375" height="667" fill="url(#sky)"/>\n<g fill="#ffffff" fill-opacity="0.85"><ellipse cx="70" cy="120" rx="46" ry="18"/><ellipse cx="100" cy="108" rx="30" ry="20"/><ellipse cx="300" cy="190" rx="40" ry="15"/><ellipse cx="322" cy="180" rx="24" ry="16"/></g>\n<path d="M0 560 Q90 530 190 552 T375 548 V667 H0 Z" fill="#7ccf4a" stroke="#3a2618" stroke-width="3.5"/>\n<path d="M0 600 Q120 585 230 598 T375 596 V667 H0 Z" fill="#57a83a"/>\n</svg>\n'),
    "boot_logo": (300, 220, '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 220" width="300" height="220">\n<path d="M28 150 C80 60 160 40 272 78" fill="none" stroke="#3a2618" stroke-width="16" stroke-linecap="round"/>\n<path d="M28 150 C80 60 160 40 272 78" fill="none" stroke="#1f2430" stroke-width="9" stroke-linecap="round"/>\n<g stroke="#3a2618" stroke-width="3.5">\n<ellipse cx="150" cy="172" rx="62" ry="38" fill="#eaa95e"/>\n<ellipse cx="104" cy="150" rx="16" ry="26" fill="#c7813d" transform="rotate(-20 104 150)"/>\n<ellipse cx="196" cy="150" rx="16" ry="26" fill="#c7813d" transform="rotate(20 196 150)"/>\n</g>\n<circle cx="130" cy="166" r="7" fill="#3a2618"/><circle cx="170" cy="166" r="7" fill="#3a2618"/>\n<circle cx="132" cy="164" r="2.5" fill="#ffffff"/><circle cx="172" cy="164" r="2.5" fill="#ffffff"/>\n<ellipse cx="150" cy="184" rx="10" ry="7" fill="#3a2618"/>\n<g stroke="#3a2618" stroke-width="3"><ellipse cx="238" cy="40" rx="16" ry="12" fill="#ffc93c"/><path d="M230 30 v20 M240 29 v22" stroke-width="4"/><ellipse cx="236" cy="26" rx="9" ry="6" fill="#ffffff" fill-opacity="0.9"/></g>\n</svg>\n'),
    "tick_box": (60, 60, '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60" width="60" height="60">\n<rect x="1.75" y="5.75" width="56.5" height="52.5" rx="12" fill="#c7813d" stroke="#3a2618" stroke-width="3.5"/>\n<rect x="1.75" y="1.75" width="56.5" height="50.5" rx="12" fill="#fff6e6" stroke="#3a2618" stroke-width="3.5"/>\n</svg>\n'),
    "tick_mark": (60, 60, '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60" width="60" height="60">\n<path d="M12 30 L26 44 L50 14" fill="none" stroke="#3a2618" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>\n<path d="M12 30 L26 44 L50 14" fill="none" stroke="#7ccf4a" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>\n</svg>\n'),
}


def build():
    for name, (w, h, text) in PICTURES.items():
        hud.UI[name] = (w, h)
        with open(os.path.join(ART, name + ".svg"), "w") as fh:
            fh.write(text)
