// The published site's script (its full version comes with the site's browser side).
"use strict";
