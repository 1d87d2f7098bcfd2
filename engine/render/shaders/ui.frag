// Pictures and glyphs alike: a glyph atlas reads (1, 1, 1, coverage) through its swizzle.
in vec2 vUv;
in vec4 vColor;

uniform sampler2D picture;

out vec4 fragColor;

void main() {
  vec4 straight = texture(picture, vUv) * vColor;
  // Premultiplied out, so blending with (ONE, ONE_MINUS_SRC_ALPHA) keeps the framebuffer's
  // alpha right as well as its colour.
  fragColor = vec4(straight.rgb * straight.a, straight.a);
}
